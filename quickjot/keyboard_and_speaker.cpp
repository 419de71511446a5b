#include "quickjot/keyboard_and_speaker.h"

#include "platform/bios/bios_data_area.h"
#include "quickjot/keys.h"

namespace quickjot {

namespace {
constexpr uint16_t kTimerControl = 0x43;
constexpr uint16_t kTimerChannel2 = 0x42;
constexpr uint16_t kSystemControl = 0x61;
constexpr uint8_t kChannel2SquareWave = 0xB6;
constexpr uint8_t kSpeakerBits = 0x03;
constexpr uint32_t kTimerClock = 1193180;
constexpr uint16_t kRefusalRunTicks = 4;  // about a fifth of a second
}  // namespace

void SpeakerOn(pc::Machine& machine, uint16_t divisor) {
  machine.Out(kTimerControl, kChannel2SquareWave);
  machine.Out(kTimerChannel2, static_cast<uint8_t>(divisor & 0xFF));
  machine.Out(kTimerChannel2, static_cast<uint8_t>(divisor >> 8));
  machine.Out(kSystemControl, machine.In(kSystemControl) | kSpeakerBits);
}

void SpeakerOff(pc::Machine& machine) {
  machine.Out(kSystemControl, machine.In(kSystemControl) & ~kSpeakerBits);
}

int KeyboardAndSpeaker::ReadKey() {
  pc::Registers regs;
  for (;;) {
    regs = {};
    regs.set_ah(0x01);
    machine_.Int(0x16, regs);
    if (!regs.zero()) break;
  }
  regs = {};
  regs.set_ah(0x00);
  machine_.Int(0x16, regs);
  if (regs.ax == 0) return key::kBreak;
  if (regs.al() == 3) return key::kBreak;
  if (regs.al() != 0) return regs.al();
  return -static_cast<int>(regs.ah());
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
  bool in_run = last_refusal_ && static_cast<uint16_t>(Ticks() - *last_refusal_) <= kRefusalRunTicks;
  if (!in_run) Tone(500, 2);
  last_refusal_ = Ticks();
}

void KeyboardAndSpeaker::Tone(int frequency, int ticks) {
  if (frequency != 0) SpeakerOn(machine_, static_cast<uint16_t>(kTimerClock / frequency));
  const pc::Memory& memory = machine_.memory();
  uint16_t last = memory.Read16(pc::bda::At(pc::bda::kTickCount));
  for (int seen = 0; seen < ticks;) {
    machine_.Halt();
    uint16_t now = memory.Read16(pc::bda::At(pc::bda::kTickCount));
    if (now != last) {
      ++seen;
      last = now;
    }
  }
  SpeakerOff(machine_);
}

}  // namespace quickjot
