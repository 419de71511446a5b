#pragma once
// The installer as a program of the PC: registered under its program file name.

#include "platform/dos/program.h"

namespace installer {

inline constexpr char kProgramFileName[] = "INSTALL.EXE";

class InstallerProgram : public pc::dos::Program {
 public:
  int Run(pc::dos::ProcessContext& context) override;
};

// Adds INSTALL.EXE to the PC's program table.
void AddInstallerProgram(pc::dos::ProgramTable& programs);

}  // namespace installer
