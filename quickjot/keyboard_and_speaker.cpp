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

void KeyboardAndSpeaker::FlushKeys() {
  // Only keys already in the BIOS buffer are type-ahead; asking DOS when it is empty would make
  // the keyboard service wait for the next key, which is not type-ahead at all.
  const pc::Memory& memory = machine_.memory();
  auto direct_read = [&] {
    pc::Registers regs;
    regs.set_ah(0x06);
    regs.set_dl(0xFF);
    machine_.Int(0x21, regs);
    return regs;
  };
  while (memory.Read16(pc::bda::At(pc::bda::kKeyBufferHead)) !=
         memory.Read16(pc::bda::At(pc::bda::kKeyBufferTail))) {
    pc::Registers read = direct_read();
    if (read.zero()) return;
    // DOS hands an extended key over as 0 and then its scan code; left with DOS, that second
    // half would reach the interrupted program as a stray character.
    if (read.al() == 0) direct_read();
  }
}

uint16_t KeyboardAndSpeaker::Ticks() const {
  return machine_.memory().Read16(pc::bda::At(pc::bda::kTickCount));
}

void KeyboardAndSpeaker::ErrorBeep() {
  bool in_run =
      last_refusal_ && static_cast<uint16_t>(Ticks() - *last_refusal_) <= kRefusalRunTicks;
  if (!in_run) Tone(500, 2);
  last_refusal_ = Ticks();
}

void KeyboardAndSpeaker::Tone(int frequency, int ticks) {
  kit::ToneTicks(machine_, static_cast<uint32_t>(std::max(frequency, 0)),
                 static_cast<uint32_t>(std::max(ticks, 0)));
}

}  // namespace quickjot
