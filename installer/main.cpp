// installer: the program installer, in a PC of its own on the terminal. It runs only
// under the issue shell, which starts it from the disk.

#include "installer/installer_program.h"
#include "platform/launcher/launcher.h"

int main(int argc, char** argv) {
  pc::launcher::ProgramSpec program;
  program.name = "installer";
  program.file_name = installer::kProgramFileName;
  program.synopsis = "";
  program.description = "the issue's program installer (started by the issue shell)";
  program.register_programs = installer::AddInstallerProgram;
  return pc::launcher::RunLauncher(argc, argv, program);
}
