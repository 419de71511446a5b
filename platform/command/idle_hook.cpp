#include "platform/command/idle_hook.h"

#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"

namespace pc::command {
namespace {
constexpr uint8_t kIdleInterrupt = 0x28;
}  // namespace

// What the handler reaches. It outlives the hook object when another program hooked int 28h after
// the interpreter: the handler then only chains.
struct IdleHook::State {
  Machine& machine;
  dos::ProcessContext* context;  // null once the interpreter has ended
  FarPtr address;
  FarPtr previous;
  std::function<void()> work;
  bool busy = false;

  void OnIdle(Registers& regs) {
    // A program further down the chain may pop up inside the chained call and issue int 28h
    // itself while it waits for keys: that nested call only chains.
    if (busy) {
      machine.Call(previous, regs);
      return;
    }
    busy = true;
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{busy};
    machine.Call(previous, regs);
    if (context == nullptr || !work) return;
    if (dos::GetPsp(*context) != context->psp) return;
    work();
  }
};

IdleHook::IdleHook(dos::ProcessContext& context, FarPtr address)
    : state_(std::make_shared<State>(State{AsMachine(context.machine),
                                           &context,
                                           address,
                                           context.machine.GetVector(kIdleInterrupt),
                                           {}})) {
  Machine& machine = AsMachine(context.machine);
  machine.Install(address, [state = state_](Registers& regs) { state->OnIdle(regs); });
  machine.SetVector(kIdleInterrupt, address);
}

IdleHook::~IdleHook() {
  Machine& machine = state_->machine;
  state_->context = nullptr;
  state_->work = nullptr;
  if (machine.GetVector(kIdleInterrupt) == state_->address) {
    machine.SetVector(kIdleInterrupt, state_->previous);
    machine.Uninstall(state_->address);
  }
}

void IdleHook::SetWork(std::function<void()> work) { state_->work = std::move(work); }

}  // namespace pc::command
