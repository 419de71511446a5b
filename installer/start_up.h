#pragma once
// The installer's run: the link to the issue shell, the screen, the catalogue, the option loop.

#include "platform/dos/program.h"

namespace installer {

// Without the issue shell only a line is written (exit code 0); with it the installer runs until
// "Return to Main Menu" (exit code 0) or a file error it ends on (the error's number).
int RunInstaller(pc::dos::ProcessContext& context);

}  // namespace installer
