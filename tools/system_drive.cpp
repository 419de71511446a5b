// Build tool: writes the system drive's program files (one for each program an issue's PC knows,
// and the command interpreter) into a folder, for an installed prefix, whose share/lumenary is
// read-only.
//
//   system_drive FOLDER

#include <iostream>

#include "lumenary/issue_programs.h"
#include "platform/command/command_interpreter.h"
#include "platform/launcher/launcher.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: system_drive FOLDER\n";
    return 2;
  }
  pc::dos::ProgramTable programs;
  pc::command::AddCommandInterpreter(programs, {});
  lumenary::AddIssuePrograms(programs, {});
  if (!pc::launcher::WriteProgramFiles(argv[1], programs)) {
    std::cerr << "system_drive: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
