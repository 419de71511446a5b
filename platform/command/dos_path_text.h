#pragma once
// DOS paths as the prompt's commands work with them: the full path of a name typed at the prompt
// (drive, current directory, "." and ".."), and a path cut into its folder and its last name.

#include <string>
#include <string_view>

#include "platform/dos/program.h"

namespace pc::command {

// "C:\LMN12\CALLZONE.EXE" for "CALLZONE.EXE" typed in C:\LMN12 (upper case; "." and ".."
// resolved, never above the root). The drive's current directory is asked of DOS.
std::string FullPath(dos::ProcessContext& context, std::string_view path);

// The folder part with its last backslash or colon ("A:\X\", "A:", "") and the name after it.
struct PathParts {
  std::string folder;
  std::string name;
};
PathParts SplitPath(std::string_view path);

// The name `pattern` ("*.BAK", "NEW?.TXT", "COPY.*") makes of `name`, as COPY and REN use it.
std::string ApplyWildcards(std::string_view pattern, std::string_view name);

bool HasWildcards(std::string_view path);
// "*.*", "????????.???": a name pattern that every file matches (DEL asks first).
bool MatchesEveryName(std::string_view pattern);

}  // namespace pc::command
