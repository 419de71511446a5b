// quickjot: the resident notepad, in a PC of its own; the user's shell runs under it.

#include "platform/launcher/launcher.h"
#include "quickjot/quickjot_program.h"

int main(int argc, char** argv) {
  pc::launcher::ProgramSpec spec;
  spec.name = "quickjot";
  spec.file_name = quickjot::kProgramFile;
  spec.synopsis = "[savedir] [/M] [/CM]";
  spec.description = "the resident notepad: Alt-N pops it up over your shell and its programs";
  spec.register_programs = quickjot::AddQuickjot;
  spec.shell_after_resident = true;
  // The notepad pops up over the user's own shell and the Linux programs run from it.
  spec.prompt = pc::command::PromptKind::kHostShell;
  return pc::launcher::RunLauncher(argc, argv, spec);
}
