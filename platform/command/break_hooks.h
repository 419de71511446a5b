#pragma once
// The interpreter's Ctrl-C (int 23h) and critical-error (int 24h) handlers. For a program started
// from the prompt they do what DOS does (they chain: ^C ends the program, the question "Abort,
// Retry, Fail?" is DOS's own). For the interpreter's own commands, ^C and Abort break off the
// command (CommandBroken) and the prompt comes back, instead of ending the interpreter.

#include "platform/dos/program.h"
#include "platform/dos/vector_hook.h"

namespace pc::command {

class BreakHooks {
 public:
  // The handlers' code goes at `address` and 10h after it, in the interpreter's own memory.
  BreakHooks(dos::ProcessContext& context, FarPtr address);

 private:
  dos::VectorHook ctrl_c_;
  dos::VectorHook critical_error_;
};

}  // namespace pc::command
