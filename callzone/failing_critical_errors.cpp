#include "callzone/failing_critical_errors.h"

#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"

namespace callzone {

namespace {
constexpr uint8_t kCriticalErrorVector = 0x24;
constexpr uint8_t kFail = 3;

// The handler's code sits where a COM program's code would start, after the PSP, unless DOS put
// the transfer buffer there.
pc::FarPtr HandlerAddress(const pc::dos::ProcessContext& context) {
  pc::FarPtr code{context.psp, 0x0100};
  if (context.transfer_buffer == code) return code + pc::dos::ProcessContext::kTransferBufferSize;
  return code;
}
}  // namespace

FailingCriticalErrors::FailingCriticalErrors(pc::dos::ProcessContext& context)
    : context_(context), handler_(HandlerAddress(context)),
      previous_(pc::dos::GetVector(context, kCriticalErrorVector)) {
  context_.machine.Install(handler_, [](pc::Registers& regs) { regs.set_al(kFail); });
  pc::dos::SetVector(context_, kCriticalErrorVector, handler_);
}

FailingCriticalErrors::~FailingCriticalErrors() {
  pc::dos::SetVector(context_, kCriticalErrorVector, previous_);
  context_.machine.Uninstall(handler_);
}

}  // namespace callzone
