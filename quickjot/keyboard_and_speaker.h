#pragma once
// Reading keys through the BIOS keyboard service, discarding type-ahead through DOS, and the
// speaker's tones timed by the BIOS tick counter.

#include <optional>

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
  // The refusal beep. A run of refused keys costs one beep: a refusal that follows the one
  // before within a few ticks (a paste that does not fit, a key held at the edge) is silent, so
  // that a long paste does not lock the notepad for the length of its beeps.
  void ErrorBeep();

 private:
  uint16_t Ticks() const;

  pc::Machine& machine_;
  std::optional<uint16_t> last_refusal_;  // tick count after the last refused key
};

// Programs timer channel 2 for a square wave with the divisor and opens the speaker gate.
void SpeakerOn(pc::Machine& machine, uint16_t divisor);
void SpeakerOff(pc::Machine& machine);

}  // namespace quickjot
