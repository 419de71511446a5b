#pragma once
// The command interpreter that COMSPEC names (COMMAND.COM). It runs the user's shell, or one
// command line given after /C, in a pseudo-terminal of 80 x 25 that starts in the host folder of
// the current DOS drive and directory. The shell's screen is painted into video memory, and keys
// are read the DOS way (console input: InDOS set, int 28h issued while waiting), so a resident
// program sees the shell's prompt as DOS's own prompt and may pop up over it. "/K program args"
// first runs a DOS program and then the shell; "/R program args" goes on with the shell only when
// the program stayed resident, and otherwise ends with the program's exit code. The interpreter
// ends when the shell does, with the shell's exit status as its return code; the screen stays as
// the shell left it.

#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/program.h"

namespace pc::command {

inline constexpr char kProgramFileName[] = "COMMAND.COM";

class CommandInterpreter : public dos::Program {
 public:
  // The drives as the kernel maps them, to find the host folder of the current directory.
  explicit CommandInterpreter(std::vector<dos::DriveMapping> drives) : drives_(std::move(drives)) {}

  int Run(dos::ProcessContext& context) override;

 private:
  std::vector<dos::DriveMapping> drives_;
};

// Adds the interpreter to a machine's program table under COMMAND.COM.
void AddCommandInterpreter(dos::ProgramTable& programs, std::vector<dos::DriveMapping> drives);

}  // namespace pc::command
