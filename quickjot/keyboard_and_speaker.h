#pragma once
// Reading keys through the BIOS keyboard service and the speaker's tones: the kit's keys and
// tones, with the notepad's own rules on top.

#include <optional>

#include "kit/key.h"
#include "platform/machine/program_machine.h"

namespace quickjot {

class KeyboardAndSpeaker {
 public:
  explicit KeyboardAndSpeaker(pc::ProgramMachine& machine) : machine_(machine) {}

  // Waits for a key. Ctrl-C reads as Ctrl-Break: inside the notepad both only type a character.
  kit::Key ReadKey();
  // Sounds `frequency` Hz for `ticks` clock ticks; frequency 0 only waits.
  void Tone(int frequency, int ticks);
  // The refusal beep. A run of refused keys costs one beep: a refusal that follows the one
  // before within a few ticks (a paste that does not fit, a key held at the edge) is silent, so
  // that a long paste does not lock the notepad for the length of its beeps.
  void ErrorBeep();

 private:
  uint16_t Ticks() const;

  pc::ProgramMachine& machine_;
  std::optional<uint16_t> last_refusal_;  // tick count after the last refused key
};

}  // namespace quickjot
