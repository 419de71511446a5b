#include "platform/launcher/launcher.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "platform/command/command_interpreter.h"
#include "platform/command/keyboard_query_record.h"
#include "platform/command/parent_pc_client.h"
#include "platform/frontend/terminal/terminal_frontend.h"
#include "platform/frontend/terminal/terminal_options.h"
#include "platform/host/printer_sinks.h"
#include "platform/launcher/drive_map.h"
#include "platform/launcher/floppy_disks.h"
#include "platform/launcher/launcher_settings.h"
#include "platform/launcher/user_folders.h"
#include "platform/pc/pc.h"

#ifndef LUMENARY_SOURCE_DATA_DIR
#define LUMENARY_SOURCE_DATA_DIR ""
#endif
#ifndef LUMENARY_VERSION
#define LUMENARY_VERSION "1.0"
#endif

namespace pc::launcher {

namespace fs = std::filesystem;

namespace {

constexpr char kSystemDrive = 'Z';
// The PC starts on the issue's first floppy when it has them, else on its hard disk.
char StartingDrive(bool with_floppies) { return with_floppies ? 'A' : 'C'; }
constexpr const char* kCommandFile = "COMMAND.COM";

std::optional<std::string> HostEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

}  // namespace

fs::path ShippedData(const std::string& folder) {
  // Empty counts as unset, as for the other LUMENARY_* variables (else: a relative "callzone").
  if (auto override_dir = HostEnvironment("LUMENARY_DATA_DIR");
      override_dir && !override_dir->empty())
    return fs::path(*override_dir) / folder;
  return InstalledData(folder).value_or(fs::path(LUMENARY_SOURCE_DATA_DIR) / folder);
}

bool WriteProgramFiles(const fs::path& folder, const dos::ProgramTable& programs) {
  std::error_code error;
  fs::create_directories(folder, error);
  for (const auto& [file_name, factory] : programs.all()) {
    fs::path file = folder / file_name;
    if (fs::exists(file)) continue;
    std::ofstream out(file, std::ios::binary);
    out << "MZ"
        << "\r\nThis program runs in the Lumenary PC.\r\n";
  }
  return fs::is_directory(folder);
}

namespace {

std::shared_ptr<PrinterSink> MakePrinter(const std::optional<PrinterSetting>& setting,
                                         const fs::path& default_file) {
  if (!setting) return std::make_shared<FilePrinterSink>(default_file.string());
  if (setting->kind == PrinterSetting::Kind::kPipe)
    return std::make_shared<PipePrinterSink>(setting->target);
  return std::make_shared<FilePrinterSink>(setting->target);
}

// How the host sees the end of the PC's first program: its exit code, or, when DOS ended it, what
// a shell shows for a program ended that way: 128 + SIGINT after Ctrl-C, and EX_IOERR (74) after
// Abort at a critical error (a disk or printer error the user gave up on).
int HostExitStatus(int exit_code, int termination_type) {
  constexpr int kAbortedAtCriticalError = 74;
  switch (termination_type) {
    case 1: return 128 + SIGINT;
    case 2: return kAbortedAtCriticalError;
    default: return exit_code;
  }
}

std::string JoinTail(const std::vector<std::string>& arguments) {
  std::string tail;
  for (const std::string& argument : arguments) tail += " " + argument;
  return tail;
}

terminal::TerminalOptions TerminalSettings(const LauncherSettings& s) {
  terminal::TerminalOptions options = terminal::TerminalOptionsFromEnvironment();
  if (s.escape_delay_ms) options.esc_timeout_ms = static_cast<uint32_t>(*s.escape_delay_ms);
  // Checked when the settings were read: a bad key is an error there.
  if (s.prefix_key)
    options.prefix_key = static_cast<uint8_t>(terminal::ParsePrefixKey(*s.prefix_key));
  if (s.bell) {
    options.bell = *s.bell == "off"     ? terminal::BellMode::kOff
                   : *s.bell == "every" ? terminal::BellMode::kEveryTone
                                        : terminal::BellMode::kFirstOfBurst;
  }
  if (s.quiet) options.bell = terminal::BellMode::kOff;
  // Read with the launcher's settings, so that an option wins over the environment here too.
  options.vga_truecolor = s.vga_palette;
  options.force_ascii = s.ascii;
  return options;
}

// Drive C: is the program's own folder when it keeps data beside itself (seeded from the shipped
// data), else the chosen folder or where the user is. Nothing when the folder cannot be made.
std::optional<fs::path> DriveCFolder(const ProgramSpec& spec, const LauncherSettings& settings,
                                     const UserFolders& folders) {
  if (!spec.hard_disk.empty()) {
    fs::path folder =
        settings.folder ? fs::absolute(*settings.folder) : folders.data / spec.hard_disk;
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder)) return std::nullopt;
    return folder;
  }
  if (spec.shipped_data.empty()) {
    std::error_code error;
    return settings.folder ? fs::absolute(*settings.folder) : fs::current_path(error);
  }
  fs::path folder = settings.folder ? fs::absolute(*settings.folder) : folders.data / spec.name;
  if (!SeedFolder(folder, ShippedData(spec.shipped_data))) return std::nullopt;
  return folder;
}

PcConfig MakeConfig(const LauncherSettings& settings, const fs::path& drive_c,
                    std::vector<dos::DriveMapping> drives, const FloppyDisks* floppies) {
  PcConfig config;
  if (floppies) config.bios.floppy_drives = floppies->drives();
  config.machine.monochrome = settings.monochrome;
  config.machine.heap_bytes = settings.heap_bytes;
  for (int port = 0; port < 3; ++port) {
    config.bios.printers[port] =
        MakePrinter(settings.printers[port], drive_c / ("LPT" + std::to_string(port + 1) + ".PRN"));
  }
  // Started inside another PC's hosted shell: keyboard-service functions this BIOS does not know
  // (a resident program's installation query) are asked of that PC.
  if (auto parent = HostEnvironment(command::kParentPcVariable)) {
    config.bios.other_keyboard_functions = command::ParentPcKeyboard(*parent);
  }
  config.dos.drives = std::move(drives);
  config.dos.current_drive = StartingDrive(floppies != nullptr);
  config.dos.comspec = std::string(1, kSystemDrive) + ":\\" + kCommandFile;
  return config;
}

// Boots the PC on the terminal and runs the first process; returns the exit code and, in
// `failure`, what to tell the user once the terminal is theirs again.
int RunPc(const ProgramSpec& spec, const LauncherSettings& settings,
          const dos::ProgramTable& programs, PcConfig config, const UserFolders& folders,
          const FloppyDisks* floppies, const std::string& program_path, const std::string& tail,
          std::string& failure) {
  std::unique_ptr<terminal::TerminalFrontEnd> front_end =
      terminal::TerminalFrontEnd::Open(TerminalSettings(settings), &failure);
  if (!front_end) return kExitSetUpFailed;
  if (auto offset = ReadClockOffset(folders)) config.machine.clock_offset = *offset;
  std::string comspec = config.dos.comspec;
  Pc pc(*front_end, programs, std::move(config));
  if (floppies) {
    floppies->SetFreeSpace(pc.dos());
    front_end->SetDiskChanger(
        [floppies, &pc](char drive, int disk) { return floppies->Insert(pc.dos(), drive, disk); },
        floppies->disks());
  }
  pc.machine().OnClockOffsetChange(
      [&folders](int64_t seconds) { WriteClockOffset(folders, seconds); });
  int exit_code = 0;
  try {
    // The interpreter sits below the program, as when a user runs it from the prompt: a program
    // that stays resident then has free memory after it and can leave again.
    if (spec.file_name == kCommandFile) exit_code = pc.Run(program_path, tail);
    else if (settings.shell_after) exit_code = pc.Run(comspec, "/K " + program_path + tail);
    else if (spec.shell_after_resident) exit_code = pc.Run(comspec, "/R " + program_path + tail);
    else exit_code = pc.Run(program_path, tail);
    if (exit_code < 0) {
      failure = "the PC could not start the program (DOS error " + std::to_string(-exit_code) + ")";
      exit_code = kExitCannotStart;
    } else {
      exit_code = HostExitStatus(exit_code, pc.LastReturnCode() >> 8);
    }
  } catch (const PowerOff&) {
    // As for a process the signal ended, which is what the user asked for.
    int signal_number = front_end->power_off_signal();
    exit_code = 128 + (signal_number != 0 ? signal_number : SIGHUP);
  } catch (const MachineFault& fault) {
    failure = std::string("the PC stopped: ") + fault.what();
    exit_code = 70;
  }
  pc.SwitchOff();
  return exit_code;
}  // the terminal is restored here, before the caller prints anything

// The program a plain name stands for ("callzone": A:\CALLZONE.EXE); a DOS path, a host path or a
// switch passes as it is. An unknown name is said on standard error, with the names there are.
std::optional<std::string> IssueProgram(const FloppyDisks& floppies, const ProgramSpec& spec,
                                        const std::string& argument) {
  if (argument.empty() || argument.find_first_of(":\\/~") != std::string::npos) return argument;
  std::string name = argument;
  for (const auto& [alias, file] : spec.program_aliases) {
    if (SameInAnyCase(name, alias)) name = file;
  }
  FloppyDisks::ProgramLookup lookup = floppies.FindProgram(name);
  if (lookup.path) return lookup.path;
  std::string names;
  for (const std::string& file : lookup.names) {
    names += (names.empty() ? "" : ", ") + file;
    for (const auto& [alias, aliased] : spec.program_aliases) {
      if (aliased == file) names += " (" + alias + ")";
    }
  }
  std::cerr << spec.name << ": the issue has no program " << argument << "; its programs: " << names
            << " (a name in any case, with or without .EXE)\n";
  return std::nullopt;
}

}  // namespace

std::string FileProblem(const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (!fs::exists(status)) return "no such file";
  if (fs::is_directory(status)) return "is a folder, not a file";
  if (::access(file.c_str(), R_OK) != 0) return "cannot be read (permission denied)";
  if (fs::is_regular_file(status) && fs::file_size(file, error) == 0) return "the file is empty";
  return "cannot be opened";
}

std::optional<fs::path> InstalledData(const std::string& folder) {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  fs::path installed = exe.parent_path().parent_path() / "share" / "lumenary" / folder;
  if (fs::is_directory(installed)) return installed;
  return std::nullopt;
}

fs::path IssueFolder(const std::optional<fs::path>& chosen, const fs::path& built) {
  if (chosen) return *chosen;
  return InstalledData("issue").value_or(built);
}

int IssueNumber(const fs::path& issue) {
  std::ifstream menu(issue / "DISK1" / "MENU.TXT");
  for (std::string line; std::getline(menu, line);) {
    if (line.rfind("issue ", 0) == 0) return std::atoi(line.c_str() + 6);
  }
  return 0;
}

int RunLauncher(int argc, char** argv, const ProgramSpec& spec) {
  // Messages name the command as the user typed it: installed, callzone is lumenary-callzone.
  const std::string command =
      argc > 0 && argv[0][0] ? fs::path(argv[0]).filename().string() : spec.name;
  std::vector<std::string> flag_names;
  std::vector<std::pair<std::string, std::string>> flag_help;
  for (const ProgramFlag& flag : spec.flags) {
    flag_names.push_back(flag.name);
    flag_help.emplace_back(flag.name, flag.help);
  }
  ParseResult parsed = ParseSettings(std::vector<std::string>(argv + 1, argv + argc),
                                     HostEnvironment, flag_names, spec.options_anywhere);
  if (parsed.error.empty() && spec.arguments_needed && !parsed.settings.help &&
      !parsed.settings.version &&
      parsed.settings.program_arguments.size() != *spec.arguments_needed) {
    const std::vector<std::string>& given = parsed.settings.program_arguments;
    parsed.error =
        given.empty()
            ? "no " + spec.synopsis + " given"
            : "one " + spec.synopsis + " at a time, not " + std::to_string(given.size()) +
                  " (a name with blanks goes in quotes: '" + given[0] + " " + given[1] + "')";
  }
  if (!parsed.error.empty()) {
    std::cerr << command << ": " << parsed.error << "\n"
              << "Try '" << command << " --help'.\n";
    return kExitBadOption;
  }
  const LauncherSettings& settings = parsed.settings;
  if (settings.help) {
    std::cout << command << ": " << spec.description << "\n\n"
              << UsageText(command, spec.synopsis, flag_help);
    return 0;
  }
  if (settings.version) {
    std::cout << command << " " << LUMENARY_VERSION << "\n";
    return 0;
  }

  std::vector<fs::path> issue_disks;
  int issue_number = 0;
  if (spec.built_issue) {
    const fs::path issue = IssueFolder(settings.issue, *spec.built_issue);
    issue_disks = {issue / "DISK1", issue / "DISK2"};
    issue_number = IssueNumber(issue);
    // Without its first disk an issue's PC would only stop at DOS's "not ready" prompt.
    if (!fs::is_regular_file(issue_disks.front() / spec.file_name)) {
      std::cerr << command << ": no issue disk with " << spec.file_name << " in "
                << issue_disks.front().string()
                << " (build the project, or name an issue with --issue)\n";
      return kExitSetUpFailed;
    }
  }
  UserFolders folders = FindUserFolders(HostEnvironment);
  std::optional<fs::path> drive_c = DriveCFolder(spec, settings, folders);
  if (!drive_c) {
    std::cerr << command << ": cannot create the program folder\n";
    return kExitSetUpFailed;
  }
  // An installed prefix carries the system drive's files for all of its programs; a build does
  // not, and writes them into the per-user folder.
  const fs::path system_folder = InstalledData("system").value_or(folders.data / "system");
  DriveMap drives;
  drives.Map('C', *drive_c, false);
  drives.Map(kSystemDrive, system_folder, true);
  std::optional<FloppyDisks> floppies;
  if (!issue_disks.empty()) {
    floppies.emplace(issue_disks, settings.floppy_drives.value_or(1));
    for (const DriveSetting& drive : floppies->StartingDrives()) {
      drives.Map(drive.letter, drive.folder, drive.read_only);
    }
  }
  for (const DriveSetting& drive : settings.drives) {
    drives.Map(drive.letter, fs::absolute(drive.folder), drive.read_only);
  }
  std::vector<std::string> user_arguments = settings.program_arguments;
  if (floppies && !user_arguments.empty()) {
    std::optional<std::string> path = IssueProgram(*floppies, spec, user_arguments.front());
    if (!path) return kExitNoSuchProgram;
    user_arguments.front() = *path;
  }
  // Host paths among the program's arguments may map more drives, so they go first.
  std::vector<std::string> program_arguments;
  std::string home = HostEnvironment("HOME").value_or("/");
  for (const std::string& argument : user_arguments) {
    // A host file name with blanks in it (a path, or a file of the current folder) goes in double
    // quotes, so that a program can take it as one parameter; other arguments pass as they are
    // (a command line for the command interpreter's /C keeps its blanks).
    std::string translated = drives.Translate(argument, home);
    std::error_code error;
    bool quote = translated.find_first_of(" \t") != std::string::npos &&
                 (translated != argument || fs::exists(argument, error));
    program_arguments.push_back(quote ? "\"" + translated + "\"" : translated);
  }
  std::vector<dos::DriveMapping> dos_drives;
  for (const DriveSetting& drive : drives.drives()) {
    dos_drives.push_back({drive.letter, drive.folder, drive.read_only});
  }

  for (const ProgramFlag& flag : spec.flags) {
    if (std::find(settings.program_flags.begin(), settings.program_flags.end(), flag.name) !=
        settings.program_flags.end()) {
      flag.set();
    }
  }
  dos::ProgramTable programs;
  command::PromptKind prompt = spec.prompt;
  if (settings.prompt)
    prompt =
        *settings.prompt == "dos" ? command::PromptKind::kDos : command::PromptKind::kHostShell;
  command::AddCommandInterpreter(programs, dos_drives, prompt);
  spec.register_programs(programs);
  if (!WriteProgramFiles(system_folder, programs)) {
    std::cerr << command << ": cannot create " << system_folder << "\n";
    return kExitSetUpFailed;
  }

  std::string failure;
  std::string tail = JoinTail(program_arguments);
  if (floppies && spec.floppy_switches)
    tail = spec.floppy_switches(issue_number, floppies->drives()) + tail;
  const FloppyDisks* floppy_disks = floppies ? &*floppies : nullptr;
  // The program file is on disk 1 of an issue; a program folder that holds its own copy (an
  // installed program) runs that copy from C:; otherwise the system drive's.
  char program_drive = kSystemDrive;
  if (floppies) program_drive = 'A';
  else if (fs::is_regular_file(*drive_c / spec.file_name)) program_drive = 'C';
  std::string program_path = std::string(1, program_drive) + ":\\" + spec.file_name;
  int exit_code =
      RunPc(spec, settings, programs, MakeConfig(settings, *drive_c, dos_drives, floppy_disks),
            folders, floppy_disks, program_path, tail, failure);
  if (failure.empty() && spec.exit_message) {
    const char current_drive = StartingDrive(floppies.has_value());
    failure = spec.exit_message({exit_code, settings.program_arguments, program_arguments,
                                 [&drives, current_drive](std::string_view dos_path) {
                                   return drives.HostFile(dos_path, current_drive);
                                 }});
  }
  if (!failure.empty()) std::cerr << command << ": " << failure << "\n";
  return exit_code;
}

}  // namespace pc::launcher
