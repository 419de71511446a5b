#pragma once
// Everything one run of the program works with: the process it runs in, the PC, the console and
// the global state. Every command takes the session.

#include <memory>

#include "callzone/console.h"
#include "callzone/program_state.h"
#include "platform/dos/program.h"

namespace callzone {

struct Session {
  explicit Session(pc::dos::ProcessContext& process)
      : context(process), machine(process.machine), console(machine) {}

  pc::dos::ProcessContext& context;
  pc::ProgramMachine& machine;
  Console console;
  ProgramState state;
};

}  // namespace callzone
