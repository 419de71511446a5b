#pragma once
// Reading the catalogue from the tail of the issue shell's program file: the last four bytes give
// the header's position, the header's bytes 16-19 the position of the data, and the data run
// from there to the end of the file.

#include "installer/catalogue.h"
#include "installer/error_sites.h"
#include "platform/dos/program.h"

namespace installer {

inline constexpr char kShellFileName[] = "MENU.EXE";

// Reads MENU.EXE in the current directory. A failure is the run-time error it ends the installer
// with (2 when the file is missing, 100 when the file or the data are shorter than they say, 203
// when memory is short); the file is closed by then. A data stretch longer than one block holds
// is read up to the block's size: a catalogue that needs more ends as a short read.
Outcome<Catalogue> LoadCatalogue(pc::dos::ProcessContext& context);

}  // namespace installer
