#pragma once
// What every executable of the project shares: read the launcher options, prepare the drives and
// the per-user folders, boot a PC on the terminal and run one program in it. Each executable's
// main is a few lines that describe its program and call RunLauncher.

#include <functional>
#include <string>

#include "platform/dos/program.h"

namespace pc::launcher {

struct ProgramSpec {
  std::string name;          // the executable's name: "callzone"
  std::string file_name;     // the program file on the system drive: "CALLZONE.EXE"
  std::string synopsis;      // the program's own arguments, for --help: "[/DC]"
  std::string description;   // one line for --help
  // Adds the program (and anything it runs) to the PC's program table.
  std::function<void(dos::ProgramTable&)> register_programs;
  // A folder of shipped data (under the data directory) that seeds the per-user program folder,
  // which then becomes drive C:. Empty: C: is the host's current folder.
  std::string shipped_data;
  // After the program ends by staying resident, the PC goes on with the command interpreter.
  bool shell_after_resident = false;
};

int RunLauncher(int argc, char** argv, const ProgramSpec& spec);

}  // namespace pc::launcher
