/*
 * Converts pitches, fractional ticks and seconds into the unsigned whole numbers that the kit's
 * tone and wait calls are given.
 */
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
  // Rounding up makes 0.5 and 0.75 last one tick each, where truncation would leave none; a
  // negative pitch becomes 0.
  kit::ToneTicks(session.machine, static_cast<uint32_t>(std::max(hertz, 0)),
                 static_cast<uint32_t>(std::ceil(ticks)));
}

// Three seconds make 54.6 ticks, rounded to 55.
void Pause(Session& session, double seconds) {
  // A key typed meanwhile ends the pause.
  kit::WaitWatchingKeys(session.machine,
                        static_cast<uint32_t>(std::lround(seconds * kTicksPerSecond)),
                        kit::KeyInWait::kEnds);
}

void WarnBeep(Session& session) { Tone(session, 400, 0.5); }

void AlertChime(Session& session) {
  Tone(session, 200, 0.75);
  Tone(session, 400, 0.5);
  Tone(session, 200, 0.75);
}

}  // namespace callzone
