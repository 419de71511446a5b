/*
 * Takes over two DOS vectors and uses the current PSP to tell the interpreter's own commands from
 * a running program.
 */
#include "platform/command/break_hooks.h"

#include "platform/command/prompt_session.h"
#include "platform/dos/dos_calls.h"

namespace pc::command {

namespace {
constexpr uint8_t kCtrlCVector = 0x23, kCriticalErrorVector = 0x24;
constexpr uint8_t kAbort = 2;  // the answer AL of int 24h
constexpr uint16_t kSecondHandler = 0x10;

bool InterpreterRunning(dos::ProcessContext& context) {
  // A started program has its own PSP, so equality means no child is current.
  return dos::GetPsp(context) == context.psp;
}
}  // namespace

BreakHooks::BreakHooks(dos::ProcessContext& context, FarPtr address)
    : ctrl_c_(context, kCtrlCVector, address,
              [this, &context](Registers& regs) {
                // The throw leaves the handler before the chain, so DOS never gets to end the
                // interpreter.
                if (InterpreterRunning(context)) throw CommandBroken{};
                ctrl_c_.Chain(regs);
              }),
      critical_error_(context, kCriticalErrorVector, address + kSecondHandler,
                      [this, &context](Registers& regs) {
                        // Chaining comes first because it brings back the user's answer in AL.
                        critical_error_.Chain(regs);
                        if (regs.al() == kAbort && InterpreterRunning(context))
                          throw CommandBroken{};
                      }) {}

}  // namespace pc::command
