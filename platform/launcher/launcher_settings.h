#pragma once
// The settings of a launcher: what the command line's `--` options and the LUMENARY_* environment
// variables say. Options come before the program's own arguments and win over the environment.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pc::launcher {

struct DriveSetting {
  char letter = 'C';
  std::filesystem::path folder;
  bool read_only = false;
};

// Where a printer port's bytes go: appended to a file, or piped to a command (such as `lp`).
struct PrinterSetting {
  enum class Kind { kFile, kPipe } kind = Kind::kFile;
  std::string target;  // a host path or a shell command line
};

struct LauncherSettings {
  std::vector<DriveSetting> drives;             // --drive=X:PATH[,ro]
  bool monochrome = false;                      // --mono (or --mono=on|off, 1|0, yes|no)
  std::optional<PrinterSetting> printers[3];    // --lpt1=file:PATH | --lpt1=pipe:COMMAND
  bool quiet = false;                           // --quiet: no speaker
  uint32_t heap_bytes = 1 << 20;                // --heap=BYTES[K|M]
  std::optional<std::filesystem::path> folder;  // --folder=PATH: run in this program folder
  bool shell_after = false;                     // --shell
  std::optional<int> floppy_drives;             // --floppies=1|2: drives for an issue's disks
  std::optional<std::filesystem::path> issue;   // --issue=PATH: an issue's folder (DISK1, DISK2)
  // --prompt=dos|shell: what the command interpreter gives, the DOS prompt or the user's own shell
  // (unset: the program's own choice).
  std::optional<std::string> prompt;
  // Terminal settings, from an option or its LUMENARY_* variable.
  std::optional<int> escape_delay_ms;          // --esc-delay=MS
  std::optional<std::string> prefix_key;       // --prefix-key=^]
  std::optional<std::string> bell;             // --bell=off|first|every
  bool vga_palette = false;                    // --vga-palette
  bool ascii = false;                          // --ascii
  bool help = false;                           // --help
  bool version = false;                        // --version
  std::vector<std::string> program_flags;      // the program's own switches that were given
  std::vector<std::string> program_arguments;  // everything from the first non-option on
};

struct ParseResult {
  LauncherSettings settings;
  std::string error;  // empty when the command line and environment were understood
};

// `environment` is a lookup of the process environment (getenv in production).
using EnvironmentLookup = std::optional<std::string> (*)(const char* name);
// `program_flags` names the switches the program's launcher adds to the common options. Options
// end at the first argument that is not one, unless `options_anywhere` (a program whose own
// arguments never start with "--": `viewer FILE --entry`); "--" always ends them.
ParseResult ParseSettings(const std::vector<std::string>& arguments, EnvironmentLookup environment,
                          const std::vector<std::string>& program_flags = {},
                          bool options_anywhere = false);

// The text --help prints, for a program called `name`.
// `program_flags`: the program's own switches, name and help line.
std::string UsageText(const std::string& name, const std::string& program_synopsis,
                      const std::vector<std::pair<std::string, std::string>>& program_flags = {});

}  // namespace pc::launcher
