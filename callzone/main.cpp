// callzone: the telephone-code and time-zone lookup, in a PC of its own on the terminal. It runs in
// a per-user program folder (drive C:) seeded from the shipped tables, so that TIMEZONE.CFG can be
// saved there.

#include "callzone/callzone_program.h"
#include "platform/launcher/launcher.h"

int main(int argc, char** argv) {
  pc::launcher::ProgramSpec program;
  program.name = "callzone";
  program.file_name = callzone::kProgramFileName;
  program.synopsis = "[/DC]";
  program.description = "telephone area codes, country codes and the time in other zones";
  program.register_programs = callzone::AddCallzoneProgram;
  program.shipped_data = "callzone";
  return pc::launcher::RunLauncher(argc, argv, program);
}
