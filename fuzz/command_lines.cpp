// Command lines and the environment: the launchers' options and LUMENARY_* variables, host paths
// on a launcher's command line turned into DOS paths, the issue shell's command tail and the
// reader's file parameter. Input: strings separated by NUL bytes; the first is the shell's and
// the reader's command tail, the others are a launcher's arguments, where NAME=value strings that
// start with LUMENARY_ are environment variables instead.

#include <cstdlib>
#include <map>

#include "fuzz/pc_fuzzing.h"
#include "issue/shell_options.h"
#include "platform/launcher/drive_map.h"
#include "platform/launcher/launcher_settings.h"
#include "viewer/reader.h"

namespace {
std::map<std::string, std::string, std::less<>>& Environment() {
  static std::map<std::string, std::string, std::less<>> variables;
  return variables;
}

std::optional<std::string> Lookup(const char* name) {
  const auto found = Environment().find(name);
  if (found == Environment().end()) return std::nullopt;
  return found->second;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest = fuzz::AsText(data, size);
  const std::string_view tail = rest.substr(0, rest.find('\0'));
  rest.remove_prefix(std::min(rest.size(), tail.size() + 1));
  std::vector<std::string> arguments;
  Environment().clear();
  while (!rest.empty()) {
    const std::string_view piece = rest.substr(0, rest.find('\0'));
    rest.remove_prefix(std::min(rest.size(), piece.size() + 1));
    if (const size_t equals = piece.find('=');
        piece.starts_with("LUMENARY_") && equals != std::string_view::npos) {
      Environment()[std::string(piece.substr(0, equals))] = piece.substr(equals + 1);
    } else {
      arguments.emplace_back(piece);
    }
  }

  const issue::ShellOptionsResult shell = issue::ParseShellOptions(tail);
  if (shell.error.empty() && !shell.options.program.empty() &&
      shell.options.program.find(' ') != std::string::npos) {
    std::abort();  // the program to start is one word
  }
  viewer::FirstParameter(tail);

  const bool anywhere = !arguments.empty() && arguments.front().size() % 2 == 1;
  const pc::launcher::ParseResult launcher =
      pc::launcher::ParseSettings(arguments, Lookup, {"DC", "entry"}, anywhere);
  if (launcher.error.empty()) {
    const pc::launcher::LauncherSettings& settings = launcher.settings;
    if (settings.heap_bytes < 4096 || settings.heap_bytes > 64u << 20) std::abort();
    pc::launcher::DriveMap drives;
    for (const pc::launcher::DriveSetting& drive : settings.drives)
      drives.Map(drive.letter, drive.folder, drive.read_only);
    for (const std::string& argument : settings.program_arguments)
      drives.Translate(argument, "/nonexistent-home");
  }
  return 0;
}
