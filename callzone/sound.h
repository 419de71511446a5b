#pragma once
// The program's tones and pauses, on the kit's tones and the BIOS tick count (18.2 a second).

#include "callzone/session.h"

namespace callzone {

// Sounds `hertz` for `ticks` clock ticks; a fraction of a tick lasts until the next tick.
void Tone(Session& session, int hertz, double ticks);
// Waits `seconds` or until a key is pressed, whichever is first; the key stays waiting.
void Pause(Session& session, double seconds);

// 400 Hz for half a tick.
void WarnBeep(Session& session);
// 200 Hz, 400 Hz, 200 Hz.
void AlertChime(Session& session);

}  // namespace callzone
