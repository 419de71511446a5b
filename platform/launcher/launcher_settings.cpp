/*
 * Turns environment variables and command-line words into one LauncherSettings, or into an error
 * text for the user. ParseSettings passes the variables first and the options second through the
 * same function, Apply, so both follow the same value rules and a later option replaces what a
 * variable set. Apply finds the setting by name and leaves its text to small parsers that return
 * false for a bad value. Only when both sources are read are leading "~" paths expanded, so the
 * paths checked are the ones that remain. UsageText builds the --help text separately, from fixed
 * lines and the program's own switches.
 */
#include "platform/launcher/launcher_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "platform/frontend/terminal/terminal_options.h"

namespace pc::launcher {

namespace {

// Reads one drive: "d:/games,ro" gives letter D, folder "/games" and read_only true. The letter is
// stored in upper case, so that ApplyKnown can compare letters directly when it looks for an
// earlier setting of the same drive.
bool ParseDrive(const std::string& text, DriveSetting& drive) {
  // X:PATH or X=PATH, with ",ro" at the end for a read-only drive.
  if (text.size() < 3 || !std::isalpha(static_cast<unsigned char>(text[0])) ||
      (text[1] != ':' && text[1] != '=')) {
    return false;
  }
  drive.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  std::string path = text.substr(2);
  drive.read_only = false;
  // The size test asks for at least one character before ",ro", so that cutting the suffix leaves
  // a folder name.
  if (path.size() > 3 && path.compare(path.size() - 3, 3, ",ro") == 0) {
    drive.read_only = true;
    path.resize(path.size() - 3);
  }
  if (path.empty()) return false;
  drive.folder = path;
  return true;
}

// pipe:COMMAND, file:PATH or a plain PATH; "pipe:" or "file:" with nothing after is no printer.
bool ParsePrinter(const std::string& text, PrinterSetting& printer) {
  bool pipe = text.rfind("pipe:", 0) == 0;
  bool file = text.rfind("file:", 0) == 0;
  // Both prefixes are five characters long, so one cut serves for either. Without a prefix the
  // whole text is a file path.
  std::string target = pipe || file ? text.substr(5) : text;
  if (target.find_first_not_of(" \t") == std::string::npos) return false;
  printer = {pipe ? PrinterSetting::Kind::kPipe : PrinterSetting::Kind::kFile, target};
  return true;
}

// Reads a size with an optional K or M: "512K" is 512 shifted left by 10, or 524288 bytes. `bytes`
// is written only on success, so a refused value leaves the earlier setting in place.
bool ParseBytes(const std::string& text, uint32_t& bytes) {
  uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{}) return false;
  // from_chars stops at the first character that is not a digit; what is left must be exactly one
  // known suffix or nothing, so "1MB" is refused.
  std::string suffix(end, text.data() + text.size());
  if (suffix == "K" || suffix == "k") value <<= 10;
  else if (suffix == "M" || suffix == "m") value <<= 20;
  else if (!suffix.empty()) return false;
  // The limits, 4096 bytes and 64 MiB inclusive, apply after the suffix is worked in, and they
  // make the narrowing to 32 bits below lossless.
  if (value < 4096 || value > (64u << 20)) return false;
  bytes = static_cast<uint32_t>(value);
  return true;
}

// Accepts a whole decimal number from `low` to `high`, both included. The end check refuses
// trailing text such as "25ms", and `out` keeps its value on failure.
bool ParseInt(const std::string& text, int& out, int low, int high) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
    return false;
  out = value;
  return true;
}

// A switch given alone is on; a value says on or off (LUMENARY_MONO=off is colour).
bool ParseSwitch(const std::string& value, bool has_value, bool& on) {
  if (!has_value || value == "1" || value == "on" || value == "yes" || value == "true") {
    on = true;
  } else if (value == "0" || value == "off" || value == "no" || value == "false") {
    on = false;
  } else {
    return false;
  }
  return true;
}

// One setting by name, from an option or the environment.
enum class Applied { kOk, kBadValue, kUnknown };

// Has two ways to return false: with `known` untouched the name was right but its value bad, and
// with `known` set to false no setting has that name. The caller must therefore pass `known` as
// true. A new setting needs its branch above the last two lines.
bool ApplyKnown(LauncherSettings& s, const std::string& name, const std::string& value,
                bool has_value, bool& known) {
  if (name == "drive") {
    // The environment form holds several drives separated by ';'.
    size_t start = 0;
    // "C:/a;D:/b,ro" is cut at index 4, and the second piece starts at 5. Empty pieces are
    // skipped, so a trailing ';' does no harm; `start` may then equal the size, where substr still
    // gives an empty string.
    while (start <= value.size()) {
      size_t end = value.find(';', start);
      std::string one =
          value.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!one.empty()) {
        DriveSetting drive;
        if (!ParseDrive(one, drive)) return false;
        // One entry per letter: a later setting of a drive removes the earlier one, which is how
        // --drive=C:... beats C: in LUMENARY_DRIVES while the variable's other drives stay.
        std::erase_if(s.drives, [&](const DriveSetting& d) { return d.letter == drive.letter; });
        s.drives.push_back(drive);
      }
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return true;
  }
  // Ports count from 0 in the array and from 1 in the name: "lpt1" fills printers[0]. A name such
  // as "lpt4" matches no port and ends as unknown.
  for (int port = 0; port < 3; ++port) {
    if (name == "lpt" + std::to_string(port + 1)) {
      PrinterSetting printer;
      if (!ParsePrinter(value, printer)) return false;
      s.printers[port] = printer;
      return true;
    }
  }
  // The switches are written straight into their fields, and ParseSwitch touches a field only when
  // it accepts the value.
  if (name == "mono") return ParseSwitch(value, has_value, s.monochrome);
  if (name == "quiet") return ParseSwitch(value, has_value, s.quiet);
  if (name == "shell") return ParseSwitch(value, has_value, s.shell_after);
  if (name == "vga-palette") return ParseSwitch(value, has_value, s.vga_palette);
  if (name == "ascii") return ParseSwitch(value, has_value, s.ascii);
  if (name == "heap") return ParseBytes(value, s.heap_bytes);
  if (name == "esc-delay") {
    // Parsed into a local because the field is optional: it must stay unset unless a good value
    // came, since the launcher overrides the terminal's own delay only when it is set.
    int ms = 0;
    if (!ParseInt(value, ms, 0, 2000)) return false;
    s.escape_delay_ms = ms;
    return true;
  }
  if (name == "prefix-key") {
    // The text is kept, not the key code; the launcher parses it again and narrows the result to a
    // byte without a check, so a negative result has to be stopped here.
    if (terminal::ParsePrefixKey(value) < 0) return false;
    s.prefix_key = value;
    return true;
  }
  if (name == "bell") {
    // The launcher takes any word other than "off" and "every" as "first", so a misspelt word must
    // be refused here or it would pass unnoticed.
    if (value != "off" && value != "first" && value != "every") return false;
    s.bell = value;
    return true;
  }
  if (name == "folder") {
    if (value.empty()) return false;
    s.folder = value;
    return true;
  }
  if (name == "issue") {
    if (value.empty()) return false;
    s.issue = value;
    return true;
  }
  if (name == "floppies") {
    int count = 0;
    if (!ParseInt(value, count, 1, 2)) return false;
    s.floppy_drives = count;
    return true;
  }
  if (name == "prompt") {
    // The same holds here: the launcher reads anything but "dos" as the host shell.
    if (value != "dos" && value != "shell") return false;
    s.prompt = value;
    return true;
  }
  if (name == "help") {
    s.help = true;
    return true;
  }
  if (name == "version") {
    s.version = true;
    return true;
  }
  known = false;
  return false;
}

// Folds ApplyKnown's result and its `known` flag into one answer, so that the caller can tell
// "unknown option" from "bad value".
Applied Apply(LauncherSettings& s, const std::string& name, const std::string& value,
              bool has_value) {
  bool known = true;
  if (ApplyKnown(s, name, value, has_value, known)) return Applied::kOk;
  return known ? Applied::kBadValue : Applied::kUnknown;
}

// Pairs of variable and setting name; the second must be a name ApplyKnown handles, or setting the
// variable becomes an error. --shell, --help and --version have no variable.
constexpr const char* kEnvironmentNames[][2] = {
    {"LUMENARY_DRIVES", "drive"},
    {"LUMENARY_MONO", "mono"},
    {"LUMENARY_LPT1", "lpt1"},
    {"LUMENARY_LPT2", "lpt2"},
    {"LUMENARY_LPT3", "lpt3"},
    {"LUMENARY_QUIET", "quiet"},
    {"LUMENARY_HEAP", "heap"},
    {"LUMENARY_FOLDER", "folder"},
    {"LUMENARY_FLOPPIES", "floppies"},
    {"LUMENARY_ISSUE", "issue"},
    {"LUMENARY_PROMPT", "prompt"},
    {"LUMENARY_ESC_TIMEOUT", "esc-delay"},
    {"LUMENARY_PREFIX_KEY", "prefix-key"},
    {"LUMENARY_BELL", "bell"},
    {"LUMENARY_TRUECOLOR", "vga-palette"},
    {"LUMENARY_ASCII", "ascii"},
};

// The shell leaves "~" alone after "--folder=" and in a quoted variable, so the launcher expands
// a leading "~/" of a host path itself: taken literally it would make a folder called "~".
bool ExpandHome(std::filesystem::path& path, const std::optional<std::string>& home) {
  const std::string text = path.string();
  // "~name/x" is no match and stays as it is, which counts as success. HOME matters only for "~"
  // and "~/...", so a missing HOME is no error for other paths.
  if (text != "~" && text.rfind("~/", 0) != 0) return true;
  if (!home || home->empty()) return false;
  // With HOME=/root, "~/pc" becomes "/root/pc". The cut takes the slash too, because joining an
  // absolute path would drop the home folder.
  path = text == "~" ? std::filesystem::path(*home) : std::filesystem::path(*home) / text.substr(2);
  return true;
}

// Expands the paths in place and returns the first error, or an empty string. An empty
// `environment` function counts as HOME not set.
std::string ExpandHostPaths(LauncherSettings& s, EnvironmentLookup environment) {
  std::optional<std::string> home = environment ? environment("HOME") : std::nullopt;
  auto expand = [&](std::filesystem::path& path) {
    std::string given = path.string();
    return ExpandHome(path, home) ? std::string()
                                  : "cannot expand '" + given + "': HOME is not set";
  };
  // Pointers into the settings let one loop serve all these paths; they stay valid because nothing
  // is added to s.drives while they are in use.
  std::vector<std::filesystem::path*> paths;
  if (s.folder) paths.push_back(&*s.folder);
  if (s.issue) paths.push_back(&*s.issue);
  for (DriveSetting& drive : s.drives) paths.push_back(&drive.folder);
  for (std::filesystem::path* path : paths) {
    if (std::string error = expand(*path); !error.empty()) return error;
  }
  for (std::optional<PrinterSetting>& printer : s.printers) {
    // A pipe's target is a command, not a path, so it is left as given.
    if (!printer || printer->kind != PrinterSetting::Kind::kFile) continue;
    std::filesystem::path target = printer->target;
    if (std::string error = expand(target); !error.empty()) return error;
    printer->target = target.string();
  }
  return {};
}

}  // namespace

// The caller must look at `error` before using the settings: on an early return they are only
// partly filled, with paths not yet expanded.
ParseResult ParseSettings(const std::vector<std::string>& arguments, EnvironmentLookup environment,
                          const std::vector<std::string>& program_flags, bool options_anywhere) {
  ParseResult result;
  LauncherSettings& s = result.settings;
  for (const auto& [variable, name] : kEnvironmentNames) {
    std::optional<std::string> value = environment ? environment(variable) : std::nullopt;
    // An empty variable counts as unset, except that an empty prefix key is none.
    if (value && value->empty() && std::string_view(name) != "prefix-key") continue;
    if (value && Apply(s, name, *value, true) != Applied::kOk) {
      result.error = std::string("bad value in ") + variable + ": '" + *value + "'";
      return result;
    }
  }
  // Declared outside the loop because its final value marks where the untouched rest of the
  // arguments begins.
  size_t i = 0;
  for (; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") {
      // The break skips the loop's own increment, so "--" is stepped over here and does not reach
      // the program.
      ++i;
      break;
    }
    // Launcher options all start with "--" and the PC's programs take DOS switches ("/DC"), so a
    // single dash where options are read is a mistake ("-x"), not a program or a file to look
    // for ("--" or "./-x" names one); "-h" is the help most tools give for it.
    if (argument.size() > 1 && argument[0] == '-' && argument[1] != '-') {
      if (argument == "-h") {
        s.help = true;
        continue;
      }
      result.error = "unknown option: " + argument + " (launcher options start with --)";
      return result;
    }
    if (argument.rfind("--", 0) != 0) {
      // Given "--mono /DC --quiet", the loop normally stops at "/DC", and the program gets both
      // "/DC" and "--quiet". With options_anywhere, "/DC" is collected and --quiet still works as
      // a launcher option.
      if (!options_anywhere) break;
      s.program_arguments.push_back(argument);
      continue;
    }
    // Only the first '=' separates, so a value may hold more of them. In "--heap=2M" it is at
    // index 6, which leaves 4 characters after the dashes for the name.
    size_t equals = argument.find('=');
    std::string name =
        argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    bool has_value = equals != std::string::npos;
    std::string value = has_value ? argument.substr(equals + 1) : "";
    // Options that take a value also accept it as the next argument.
    bool wants_value = name == "drive" || name == "heap" || name == "folder" ||
                       name == "esc-delay" || name == "prefix-key" || name == "bell" ||
                       name == "floppies" || name == "issue" || name == "prompt" ||
                       name.rfind("lpt", 0) == 0;
    if (wants_value && !has_value && i + 1 < arguments.size()) {
      value = arguments[++i];
      has_value = true;
    }
    // The program's own switches are looked up before the launcher's and take no value: "--name=1"
    // goes on to Apply instead.
    if (!has_value &&
        std::find(program_flags.begin(), program_flags.end(), name) != program_flags.end()) {
      s.program_flags.push_back(name);
      continue;
    }
    switch (Apply(s, name, value, has_value)) {
      case Applied::kOk: break;
      case Applied::kUnknown: result.error = "unknown option: " + argument; return result;
      case Applied::kBadValue:
        result.error = "bad value for --" + name + ": '" + value + "'";
        return result;
    }
  }
  // Appends rather than assigns, because options_anywhere may have collected arguments already.
  // When the loop ran to the end, the range is empty.
  s.program_arguments.insert(s.program_arguments.end(), arguments.begin() + static_cast<long>(i),
                             arguments.end());
  result.error = ExpandHostPaths(s, environment);
  return result;
}

std::string UsageText(const std::string& name, const std::string& program_synopsis,
                      const std::vector<std::pair<std::string, std::string>>& program_flags) {
  std::string own;
  for (const auto& [flag, help] : program_flags) {
    std::string option = "  --" + flag;
    // Help starts at column 23, in line with the fixed text below: "  --mono" is 8 characters and
    // gets 15 blanks. A name that reaches the column still gets one blank.
    option.resize(std::max<size_t>(option.size() + 1, 23), ' ');
    own += option + help + "\n";
  }
  // The names, limits and defaults below are plain text, so a change in ApplyKnown,
  // kEnvironmentNames or a default has to be made here by hand as well.
  return "usage: " + name + " [launcher options] " + program_synopsis +
         "\n"
         "\n" +
         own + (own.empty() ? "" : "\n") +
         "Launcher options (before the program's own arguments):\n"
         "  --drive=X:PATH[,ro]  map DOS drive X to a host folder (repeatable; ,ro = read-only)\n"
         "  --folder=PATH        run in this program folder instead of the per-user one\n"
         "  --mono               a monochrome adapter instead of colour\n"
         "  --lpt1=file:PATH     where LPT1's bytes go (also --lpt2, --lpt3); pipe:COMMAND\n"
         "                       sends them to a command such as lp\n"
         "  --quiet              no speaker\n"
         "  --heap=BYTES         memory programs may allocate (K or M suffix; default 1M)\n"
         "  --shell              keep the PC running with the command interpreter afterwards\n"
         "  --floppies=1|2       an issue's disks: one drive (A:, disks swapped when asked) or\n"
         "                       two (disk 1 in A:, disk 2 in B:); default 1\n"
         "  --issue=PATH         the issue in PATH (made by lumenary-make-issue: DISK1, DISK2)\n"
         "  --prompt=dos|shell   what the command interpreter gives: the PC's DOS prompt, or\n"
         "                       your own shell in the PC (each program has its default)\n"
         "  --esc-delay=MS       how long a lone Esc waits for the rest of a key (default 25)\n"
         "  --prefix-key=^X      the key that types keys a terminal keeps (default ^])\n"
         "  --bell=off|first|every  ring the terminal bell for the speaker's tones\n"
         "  --vga-palette        exact VGA colours through 24-bit colour\n"
         "  --ascii              plain ASCII glyphs instead of code page 437 in Unicode\n"
         "  --help, --version\n"
         "\n"
         "Environment: LUMENARY_DRIVES (X:PATH;Y:PATH,ro), LUMENARY_FOLDER, LUMENARY_MONO,\n"
         "LUMENARY_LPT1..3, LUMENARY_QUIET, LUMENARY_HEAP, LUMENARY_FLOPPIES, LUMENARY_ISSUE,\n"
         "LUMENARY_PROMPT, LUMENARY_ESC_TIMEOUT, LUMENARY_PREFIX_KEY, LUMENARY_BELL, LUMENARY_TRUECOLOR,\n"
         "LUMENARY_ASCII.\n"
         "Options win over the environment.\n";
}

}  // namespace pc::launcher
