#pragma once
// The line the user reads on the terminal once the PC has ended after the reader failed: which
// file it could not show and why, or that it had too little memory. For the viewer's own
// executable and for the issue's, where the reader is one program among others.

#include <cstddef>
#include <string>

#include "platform/launcher/launcher.h"

namespace viewer {

// `file` is the place of the reader's file among the program's arguments. Empty for an end that
// needs no line (the reader ended as the user asked).
std::string ReaderExitMessage(const pc::launcher::ProgramEnd& end, size_t file);

}  // namespace viewer
