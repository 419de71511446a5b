#include "callzone/sound.h"

#include <algorithm>
#include <cmath>

#include "kit/keyboard.h"
#include "kit/sound.h"

namespace callzone {

namespace {
constexpr double kTicksPerSecond = 18.2;
}  // namespace

void Tone(Session& session, int hertz, double ticks) {
  kit::ToneTicks(session.machine, static_cast<uint32_t>(std::max(hertz, 0)), static_cast<uint32_t>(std::ceil(ticks)));
}

void Pause(Session& session, double seconds) {
  uint32_t count = static_cast<uint32_t>(std::lround(seconds * kTicksPerSecond));
  uint32_t start = kit::TickCount(session.machine);
  // Each look at the keyboard lets the PC idle until the next tick or key.
  while (!kit::KeyWaiting(session.machine)) {
    if (kit::TicksSince(session.machine, start) >= count) return;
  }
}

void WarnBeep(Session& session) { Tone(session, 400, 0.5); }

void AlertChime(Session& session) {
  Tone(session, 200, 0.75);
  Tone(session, 400, 0.5);
  Tone(session, 200, 0.75);
}

}  // namespace callzone
