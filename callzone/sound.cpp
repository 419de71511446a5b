#include "callzone/sound.h"

#include <cmath>

#include "platform/bios/bios_calls.h"
#include "platform/bios/bios_data_area.h"
#include "platform/machine/machine.h"

namespace callzone {

namespace {
constexpr uint16_t kTimerChannel2 = 0x42;
constexpr uint16_t kTimerControl = 0x43;
constexpr uint16_t kSystemControl = 0x61;
constexpr uint8_t kChannel2SquareWave = 0xB6;  // channel 2, low then high byte, mode 3
constexpr uint8_t kSpeakerOn = 0x03;           // timer 2 gate and speaker data
constexpr uint32_t kTimerClock = 1193182;
constexpr double kTicksPerSecond = 18.2;

uint32_t TickCount(Session& session) {
  return session.machine.memory().Read32(pc::bda::At(pc::bda::kTickCount));
}

uint32_t TicksSince(Session& session, uint32_t start) {
  uint32_t now = TickCount(session);
  return now >= start ? now - start : now + pc::bda::kTicksPerDay - start;  // passed midnight
}

void WaitTicks(Session& session, double ticks) {
  uint32_t count = static_cast<uint32_t>(std::ceil(ticks));
  uint32_t start = TickCount(session);
  while (TicksSince(session, start) < count) session.machine.Halt();
}
}  // namespace

void Tone(Session& session, int hertz, double ticks) {
  pc::Machine& machine = session.machine;
  if (hertz > 0) {
    uint32_t divisor = kTimerClock / static_cast<uint32_t>(hertz);
    if (divisor > 0xFFFF) divisor = 0xFFFF;
    machine.Out(kTimerControl, kChannel2SquareWave);
    machine.Out(kTimerChannel2, static_cast<uint8_t>(divisor & 0xFF));
    machine.Out(kTimerChannel2, static_cast<uint8_t>(divisor >> 8));
    machine.Out(kSystemControl, machine.In(kSystemControl) | kSpeakerOn);
  }
  WaitTicks(session, ticks);
  machine.Out(kSystemControl, machine.In(kSystemControl) & ~kSpeakerOn);
}

void Pause(Session& session, double seconds) {
  uint32_t count = static_cast<uint32_t>(std::lround(seconds * kTicksPerSecond));
  uint32_t start = TickCount(session);
  // Each look at the keyboard lets the PC idle until the next tick or key.
  while (!pc::bios::PeekKey(session.machine)) {
    if (TicksSince(session, start) >= count) return;
  }
}

void WarnBeep(Session& session) { Tone(session, 400, 0.5); }

void AlertChime(Session& session) {
  Tone(session, 200, 0.75);
  Tone(session, 400, 0.5);
  Tone(session, 200, 0.75);
}

}  // namespace callzone
