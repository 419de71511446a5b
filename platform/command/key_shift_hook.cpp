#include "platform/command/key_shift_hook.h"

#include <map>

#include "platform/bios/bios_data_area.h"
#include "platform/machine/machine.h"

namespace pc::command {
namespace {
constexpr uint8_t kKeyboardInterrupt = 0x09;
}  // namespace

// What the handler reaches; it outlives the hook object when another program hooked int 09h
// after the interpreter.
struct KeyShiftHook::State {
  Machine& machine;
  FarPtr address;
  FarPtr previous;
  // By buffer slot (its offset in segment 40h): the word stored there and the flags it came with.
  std::map<uint16_t, std::pair<uint16_t, uint8_t>> typed;

  uint16_t Read16(uint16_t offset) const { return machine.memory().Read16(bda::At(offset)); }

  void OnKey(Registers& regs) {
    uint16_t tail = Read16(bda::kKeyBufferTail);
    machine.Call(previous, regs);
    if (Read16(bda::kKeyBufferTail) != tail) {
      typed[tail] = {Read16(tail), machine.memory().Read8(bda::At(bda::kShiftFlags))};
    }
  }
};

KeyShiftHook::KeyShiftHook(dos::ProcessContext& context, FarPtr address)
    : state_(std::make_shared<State>(State{context.machine, address, context.machine.GetVector(kKeyboardInterrupt), {}})) {
  Machine& machine = context.machine;
  machine.Install(address, [state = state_](Registers& regs) { state->OnKey(regs); });
  machine.SetVector(kKeyboardInterrupt, address);
}

KeyShiftHook::~KeyShiftHook() {
  Machine& machine = state_->machine;
  if (machine.GetVector(kKeyboardInterrupt) == state_->address) {
    machine.SetVector(kKeyboardInterrupt, state_->previous);
    machine.Uninstall(state_->address);
  }
}

uint16_t KeyShiftHook::NextSlot() const { return state_->Read16(bda::kKeyBufferHead); }

uint8_t KeyShiftHook::FlagsTypedWith(uint16_t slot) const {
  auto found = state_->typed.find(slot);
  // Only the word typed into the slot counts, not one stored there since by other means.
  if (found != state_->typed.end() && found->second.first == state_->Read16(slot)) return found->second.second;
  return state_->machine.memory().Read8(bda::At(bda::kShiftFlags));
}

}  // namespace pc::command
