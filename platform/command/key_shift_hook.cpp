/*
 * Notes the shift flags for each word that int 09h puts in the BIOS key buffer and gives them back
 * for that word later; NextSlot() has to come before the read, which moves the head on.
 */
#include "platform/command/key_shift_hook.h"

#include "platform/bios/bios_data_area.h"
#include "platform/machine/machine.h"

namespace pc::command {
namespace {
constexpr uint8_t kKeyboardInterrupt = 0x09;
}  // namespace

KeyShiftHook::KeyShiftHook(dos::ProcessContext& context, FarPtr address)
    : machine_(context.machine),
      hook_(context, kKeyboardInterrupt, address, [this](Registers& regs) { OnKey(regs); }) {}

uint16_t KeyShiftHook::Read16(uint16_t offset) const {
  return machine_.memory().Read16(bda::At(offset));
}

void KeyShiftHook::OnKey(Registers& regs) {
  uint16_t tail = Read16(bda::kKeyBufferTail);
  hook_.Chain(regs);
  // An unmoved tail means nothing was stored, as when Shift alone goes down. Otherwise the old
  // tail is the slot just filled: 1Eh when it went from 1Eh to 20h.
  if (Read16(bda::kKeyBufferTail) != tail) {
    typed_[tail] = {Read16(tail), machine_.memory().Read8(bda::At(bda::kShiftFlags))};
  }
}

uint16_t KeyShiftHook::NextSlot() const { return Read16(bda::kKeyBufferHead); }

uint8_t KeyShiftHook::FlagsTypedWith(uint16_t slot) const {
  auto found = typed_.find(slot);
  // Only the word typed into the slot counts, not one stored there since by other means.
  if (found != typed_.end() && found->second.first == Read16(slot)) return found->second.second;
  return machine_.memory().Read8(bda::At(bda::kShiftFlags));
}

}  // namespace pc::command
