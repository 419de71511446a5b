#pragma once
// Finding what a name typed at the prompt runs: NAME.COM, NAME.EXE or NAME.BAT (in that order)
// in the current directory, then in each directory of PATH; a name with a drive or directory is
// looked for only there, and a name with an extension only with it.

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/program.h"

namespace pc::command {

struct FoundProgram {
  std::string path;  // as DOS is given it: "A:\VIEWER.EXE", "CALLZONE.EXE", "C:\BIN\GO.BAT"
  bool batch = false;
};

// nullopt: nothing of that name ("Bad command or file name").
std::optional<FoundProgram> FindProgram(dos::ProcessContext& context, std::string_view name,
                                        const std::optional<std::string>& path_variable);

}  // namespace pc::command
