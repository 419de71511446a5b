/*
 * Drives the PC speaker through timer channel 2 and waits by the BIOS tick count. A tone is a
 * start, a wait and a stop: Tone turns milliseconds into ticks, and ToneTicks starts the square
 * wave, halts the machine until enough ticks have passed and closes the gate again. The waits
 * measure through TicksSince, so a count that restarts at midnight does not upset them.
 */
#include "kit/sound.h"

#include "platform/bios/bios_calls.h"
#include "platform/bios/bios_data_area.h"
#include "platform/knowledge/ports.h"

namespace kit {

namespace {
using pc::port::kSystemControl;
using pc::port::kTimerChannel2;
using pc::port::kTimerControl;
constexpr uint8_t kChannel2SquareWave = 0xB6;  // channel 2, low then high byte, mode 3
constexpr uint8_t kSpeakerBits = 0x03;         // timer 2 gate and speaker data
// One tick is 65536 clocks of kTimerClock, about 54925 microseconds.
constexpr uint32_t kTickMicros = 54925;
}  // namespace

uint32_t TickCount(pc::ProgramMachine& machine) { return pc::bios::TickCount(machine); }

uint32_t TicksSince(pc::ProgramMachine& machine, uint32_t start) {
  uint32_t now = TickCount(machine);
  // A count below the start has passed midnight: from two ticks before it to 3 makes 5.
  return now >= start ? now - start : now + pc::bda::kTicksPerDay - start;
}

void StartTone(pc::ProgramMachine& machine, uint32_t hertz) {
  if (hertz == 0) return;
  uint32_t divisor = kTimerClock / hertz;
  // Below 19 Hz the divisor outgrows the timer's 16 bits: 18 Hz would need 66287.
  if (divisor > 0xFFFF) divisor = 0xFFFF;
  if (divisor == 0) divisor = 1;
  StartToneDivisor(machine, static_cast<uint16_t>(divisor));
}

void StartToneDivisor(pc::ProgramMachine& machine, uint16_t divisor) {
  machine.Out(kTimerControl, kChannel2SquareWave);
  machine.Out(kTimerChannel2, static_cast<uint8_t>(divisor & 0xFF));
  machine.Out(kTimerChannel2, static_cast<uint8_t>(divisor >> 8));
  // Reading the port first keeps its other bits as they are.
  machine.Out(kSystemControl, machine.In(kSystemControl) | kSpeakerBits);
}

void StopTone(pc::ProgramMachine& machine) {
  machine.Out(kSystemControl, machine.In(kSystemControl) & ~kSpeakerBits);
}

void WaitTicks(pc::ProgramMachine& machine, uint32_t ticks) {
  uint32_t start = TickCount(machine);
  while (TicksSince(machine, start) < ticks) machine.Halt();
}

bool WaitWatchingKeys(pc::ProgramMachine& machine, uint32_t ticks, KeyInWait key) {
  const uint32_t start = TickCount(machine);
  while (TicksSince(machine, start) < ticks) {
    if (pc::bios::PeekKey(machine)) {
      if (key == KeyInWait::kEnds) return true;
      machine.Halt();  // a waiting key answers the look at once: idle until the next tick instead
    }
  }
  return false;
}

uint32_t TicksFor(uint32_t milliseconds) {
  // Adding a tick less one microsecond rounds up: 100 ms gives 154924 / 54925, so 2. The 64-bit
  // product keeps long times from overflowing.
  return static_cast<uint32_t>((uint64_t{milliseconds} * 1000 + kTickMicros - 1) / kTickMicros);
}

void Wait(pc::ProgramMachine& machine, uint32_t milliseconds) {
  WaitTicks(machine, TicksFor(milliseconds));
}

void ToneTicks(pc::ProgramMachine& machine, uint32_t hertz, uint32_t ticks) {
  StartTone(machine, hertz);
  WaitTicks(machine, ticks);
  StopTone(machine);
}

void Tone(pc::ProgramMachine& machine, uint32_t hertz, uint32_t milliseconds) {
  ToneTicks(machine, hertz, TicksFor(milliseconds));
}

void ErrorBeep(pc::ProgramMachine& machine) { Tone(machine, 700, 100); }

}  // namespace kit
