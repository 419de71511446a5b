#include "platform/dos/vector_hook.h"

#include "platform/dos/dos_calls.h"

namespace pc::dos {

VectorHook::VectorHook(ProcessContext& context, uint8_t vector, FarPtr address, HookHandler handler)
    : context_(context), vector_(vector), address_(address), previous_(GetVector(context, vector)) {
  context_.machine.Install(address_, std::move(handler));
  SetVector(context_, vector_, address_);
}

void VectorHook::Chain(Registers& regs) const {
  if (!previous_.IsNull()) context_.machine.Call(previous_, regs);
}

bool VectorHook::Remove() {
  if (!hooked_) return false;
  hooked_ = false;
  // The vector table is read and written directly here, not through 35h/25h: removal runs in
  // destructors, also while a terminating program unwinds, where a DOS call (which checks for
  // Ctrl-C and may end the program) must not happen.
  ProgramMachine& machine = context_.machine;
  if (machine.GetVector(vector_) == address_) {
    machine.SetVector(vector_, previous_);
    machine.Uninstall(address_);
    return true;
  }
  machine.Install(address_, [&machine, previous = previous_](Registers& regs) {
    if (!previous.IsNull()) machine.Call(previous, regs);
  });
  return false;
}

}  // namespace pc::dos
