#pragma once
// Reading keys through the BIOS keyboard service, discarding type-ahead through DOS, and the
// speaker's tones timed by the BIOS tick counter.

#include "platform/machine/machine.h"

namespace quickjot {

class KeyboardAndSpeaker {
 public:
  explicit KeyboardAndSpeaker(pc::Machine& machine) : machine_(machine) {}

  // Waits for a key and returns its code (see keys.h).
  int ReadKey();
  void FlushKeys();
  // Sounds `frequency` Hz for `ticks` clock ticks; frequency 0 only waits.
  void Tone(int frequency, int ticks);
  void ErrorBeep() { Tone(500, 2); }

 private:
  pc::Machine& machine_;
};

// Programs timer channel 2 for a square wave with the divisor and opens the speaker gate.
void SpeakerOn(pc::Machine& machine, uint16_t divisor);
void SpeakerOff(pc::Machine& machine);

}  // namespace quickjot
