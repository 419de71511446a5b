#pragma once
// A benchmark's measuring program run once in a PC of its own, headless, whose C: is a host folder
// (the one holding the benchmark's data).

#include <filesystem>

#include "platform/dos/program.h"

namespace bench {

// Runs the program `make` gives as C:\BENCH.EXE (its stub program file is put in `folder`) and
// returns its exit code, the PC switched off.
int RunInPc(const std::filesystem::path& folder, const pc::dos::ProgramFactory& make);

}  // namespace bench
