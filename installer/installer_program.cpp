/*
 * Runs the installer as a DOS program: the table gets a factory, and each object's Run passes on
 * to RunInstaller.
 */
#include "installer/installer_program.h"

#include <memory>

#include "installer/start_up.h"

namespace installer {

int InstallerProgram::Run(pc::dos::ProcessContext& context) { return RunInstaller(context); }

void AddInstallerProgram(pc::dos::ProgramTable& programs) {
  programs.Add(kProgramFileName, [] { return std::make_unique<InstallerProgram>(); });
}

}  // namespace installer
