/*
 * Puts the notepad's own rules on top of the kit's keys and tones, using the BIOS tick count to
 * tell a run of refusals.
 */
#include "quickjot/keyboard_and_speaker.h"

#include <algorithm>

#include "kit/keyboard.h"
#include "kit/sound.h"
#include "platform/bios/bios_data_area.h"

namespace quickjot {

namespace {
constexpr uint16_t kRefusalRunTicks = 4;  // about a fifth of a second
}  // namespace

kit::Key KeyboardAndSpeaker::ReadKey() {
  kit::Key key = kit::ReadKey(machine_);
  return key == kit::key::Ctrl('C') ? kit::key::kBreak : key;
}

uint16_t KeyboardAndSpeaker::Ticks() const {
  return machine_.memory().Read16(pc::bda::At(pc::bda::kTickCount));
}

void KeyboardAndSpeaker::ErrorBeep() {
  // The subtraction is cut to 16 bits so that it survives the counter wrapping: from 0xFFFE to
  // 0x0001 it gives 3, still within the run.
  bool in_run =
      last_refusal_ && static_cast<uint16_t>(Ticks() - *last_refusal_) <= kRefusalRunTicks;
  if (!in_run) Tone(500, 2);
  // Stamped after the tone and after silent refusals too, so a run lasts as long as its gaps stay
  // short.
  last_refusal_ = Ticks();
}

void KeyboardAndSpeaker::Tone(int frequency, int ticks) {
  kit::ToneTicks(machine_, static_cast<uint32_t>(std::max(frequency, 0)),
                 static_cast<uint32_t>(std::max(ticks, 0)));
}

}  // namespace quickjot
