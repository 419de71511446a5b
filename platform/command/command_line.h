#pragma once
// What the interpreter was asked to do by its command tail.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc::command {

// The command line after /C ("/C ls -l", "/cls", " /C  ls"); nullopt for an interactive shell.
// The tail is code page 437 text; the command comes back in UTF-8 for the host's shell.
std::optional<std::string> OneCommand(std::string_view command_tail);
// The same command line as it stands in the tail, for the DOS prompt.
std::optional<std::string_view> OneCommandText(std::string_view command_tail);

// A DOS program that the interpreter runs before its shell: "/K program args" goes on with the
// shell afterwards, "/R program args" only when the program stayed resident.
struct ProgramRequest {
  std::string program;    // the DOS path, as given
  std::string arguments;  // the program's command tail, its leading blank kept
  bool shell_only_if_resident = false;
};
std::optional<ProgramRequest> ProgramToRun(std::string_view command_tail);

// The argument vector that runs the shell: interactively, or with one command line.
std::vector<std::string> ShellArguments(const std::string& shell,
                                        const std::optional<std::string>& command);

}  // namespace pc::command
