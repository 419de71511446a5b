#pragma once
// Tones through timer channel 2 and the speaker, and waits, all timed by the BIOS tick count
// (18.2 ticks a second), so that they last as long on the PC's clock whatever the host does.

#include <cstdint>

#include "platform/machine/program_machine.h"

namespace kit {

constexpr uint32_t kTimerClock = 1193182;  // Hz, the timer's input

// Programs channel 2 for a square wave of `hertz` and opens the speaker gate; StopTone closes it.
void StartTone(pc::ProgramMachine& machine, uint32_t hertz);
// The same with the timer's divisor given (the pitch is kTimerClock / divisor).
void StartToneDivisor(pc::ProgramMachine& machine, uint16_t divisor);
void StopTone(pc::ProgramMachine& machine);

// The BIOS tick count (0040:006C), and the ticks since an earlier count, across midnight too.
// Read through the BIOS (int 1Ah 00h), so the PC knows the running code times something and a
// keyboard poll meanwhile wakes for the ticks.
uint32_t TickCount(pc::ProgramMachine& machine);
uint32_t TicksSince(pc::ProgramMachine& machine, uint32_t start);

// Waits until the tick count has moved on `ticks` times; a part of a tick lasts until the next
// one. Midnight is no trouble.
void WaitTicks(pc::ProgramMachine& machine, uint32_t ticks);
// Waits `ticks` ticks (across midnight too) while watching the keyboard, so that the PC idles until
// the next tick or key. With KeyInWait::kEnds a key typed meanwhile ends the wait and stays to be
// read; with kWaits keys stay for later and the wait runs its length. True when a key ended it.
enum class KeyInWait { kEnds, kWaits };
bool WaitWatchingKeys(pc::ProgramMachine& machine, uint32_t ticks, KeyInWait key);
// Milliseconds rounded up to whole ticks (100 ms is 2 ticks).
uint32_t TicksFor(uint32_t milliseconds);
void Wait(pc::ProgramMachine& machine, uint32_t milliseconds);

// Sounds `hertz` for `ticks` ticks (0 Hz only waits), then silence.
void ToneTicks(pc::ProgramMachine& machine, uint32_t hertz, uint32_t ticks);
void Tone(pc::ProgramMachine& machine, uint32_t hertz, uint32_t milliseconds);

// The kit's error beep: 700 Hz for 100 ms.
void ErrorBeep(pc::ProgramMachine& machine);

}  // namespace kit
