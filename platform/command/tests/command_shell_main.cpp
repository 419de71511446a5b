// A PC that runs only the command interpreter, for end-to-end tests in a real terminal:
// `command_shell` starts the user's shell inside the PC, `command_shell /C cmd` one command.
#include "platform/command/command_interpreter.h"
#include "platform/launcher/launcher.h"

int main(int argc, char** argv) {
  pc::launcher::ProgramSpec spec;
  spec.name = "command_shell";
  spec.file_name = pc::command::kProgramFileName;
  spec.synopsis = "[/C command]";
  spec.description = "the command interpreter alone in a PC";
  spec.register_programs = [](pc::dos::ProgramTable&) {};  // the launcher always adds it
  spec.prompt = pc::command::PromptKind::kHostShell;
  return pc::launcher::RunLauncher(argc, argv, spec);
}
