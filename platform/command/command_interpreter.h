#pragma once
// The command interpreter that COMSPEC names (COMMAND.COM), in one of two forms chosen when the
// machine is put together:
//
// - the DOS prompt (dos_prompt.h): the interpreter's own DOS command language, working only
//   through the PC's DOS; HOST starts the user's shell from it;
// - the user's own shell: $SHELL (or one command line given after /C) in a pseudo-terminal of
//   80 x 25 that starts in the host folder of the current DOS drive and directory, painted into
//   video memory, with keys read the DOS way (InDOS set, int 28h issued while waiting), so a
//   resident program sees the shell's prompt as DOS's own prompt and may pop up over it.
//
// "/C line" runs one command line and ends with its code. "/K program args" first runs a DOS
// program and then the prompt; "/R program args" goes on with the prompt only when the program
// stayed resident, and otherwise ends with the program's exit code.

#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/program.h"

namespace pc::command {

inline constexpr char kProgramFileName[] = "COMMAND.COM";

enum class PromptKind {
  kDos,        // the DOS prompt
  kHostShell,  // the user's own shell
};

class CommandInterpreter : public dos::Program {
 public:
  // The drives as the kernel maps them, to find the host folder of the current directory.
  CommandInterpreter(std::vector<dos::DriveMapping> drives, PromptKind prompt)
      : drives_(std::move(drives)), prompt_(prompt) {}

  int Run(dos::ProcessContext& context) override;

 private:
  std::vector<dos::DriveMapping> drives_;
  PromptKind prompt_;
};

// Adds the interpreter to a machine's program table under COMMAND.COM.
void AddCommandInterpreter(dos::ProgramTable& programs, std::vector<dos::DriveMapping> drives,
                           PromptKind prompt = PromptKind::kDos);

}  // namespace pc::command
