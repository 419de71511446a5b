/*
 * Hooks the DOS critical-error interrupt for as long as the object lives and answers it with AL =
 * 3, the fail action.
 */
#include "callzone/failing_critical_errors.h"

#include "platform/machine/program_machine.h"

namespace callzone {

namespace {
constexpr uint8_t kCriticalErrorVector = 0x24;
constexpr uint8_t kFail = 3;
}  // namespace

FailingCriticalErrors::FailingCriticalErrors(pc::dos::ProcessContext& context)
    : hook_(context, kCriticalErrorVector, context.CodeAddress(),
            [](pc::Registers& regs) { regs.set_al(kFail); }) {}

}  // namespace callzone
