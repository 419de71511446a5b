#include "callzone/failing_critical_errors.h"

#include "platform/machine/program_machine.h"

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
    : hook_(context, kCriticalErrorVector, HandlerAddress(context), [](pc::Registers& regs) { regs.set_al(kFail); }) {}

}  // namespace callzone
