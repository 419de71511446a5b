#pragma once
// What every executable of the project shares: read the launcher options, prepare the drives and
// the per-user folders, boot a PC on the terminal and run one program in it. Each executable's
// main is a few lines that describe its program and call RunLauncher.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command/command_interpreter.h"
#include "platform/dos/program.h"

namespace pc::launcher {

// A switch of one program's launcher (--name, without a value), off unless given.
struct ProgramFlag {
  std::string name;
  std::string help;           // one line for --help
  std::function<void()> set;  // called before the program is registered when the switch is given
};

struct ProgramSpec {
  std::string name;         // the executable's name: "callzone"
  std::string file_name;    // the program file on the system drive: "CALLZONE.EXE"
  std::string synopsis;     // the program's own arguments, for --help: "[/DC]"
  std::string description;  // one line for --help
  // Adds the program (and anything it runs) to the PC's program table.
  std::function<void(dos::ProgramTable&)> register_programs;
  // A folder of shipped data (under the data directory) that seeds the per-user program folder,
  // which then becomes drive C:. Empty: C: is the host's current folder.
  std::string shipped_data;
  // After the program ends by staying resident, the PC goes on with the command interpreter.
  bool shell_after_resident = false;
  // The issue this build assembled, a folder with the disk folders DISK1 and DISK2, for the
  // floppy drives, write-protected: A: holds disk 1, and with two drives (--floppies=2) B: disk 2.
  // --issue=PATH (or LUMENARY_ISSUE) names another issue, and an installed issue beside the
  // executable comes before the built one (see IssueFolder). The program then starts from A:,
  // where its file is on disk 1. Empty: the PC has no floppy disks.
  std::optional<std::filesystem::path> built_issue;
  // The program's own switches that tell it the issue's number (the "issue N" line of its
  // MENU.TXT, 0 without one) and the drive set-up (1 or 2 floppy drives), put before the user's
  // arguments.
  std::function<std::string(int issue_number, int floppy_drives)> floppy_switches;
  // A per-user folder under $XDG_DATA_HOME/lumenary that is drive C:, the PC's hard disk, when
  // the program keeps no shipped data ("c"); it starts empty. Empty: C: is the current folder.
  std::string hard_disk;
  // With floppy disks, the user's first argument may name a program of the disks as on a Linux
  // command line ("callzone", "viewer NOTICE.TXT"); these are more names for some program files
  // (the executable's name where it differs: {"installer", "INSTALL.EXE"}).
  std::vector<std::pair<std::string, std::string>> program_aliases;
  // The program's own arguments never start with "--", so launcher options may follow them too.
  bool options_anywhere = false;
  // The number of arguments the program takes, when it is fixed (the viewer's one FILE, named by
  // `synopsis`): another number is a bad command line.
  std::optional<size_t> arguments_needed;
  // What to tell the user on the terminal once the PC has ended; empty for nothing.
  std::function<std::string(const struct ProgramEnd& end)> exit_message;
  // What the command interpreter gives (--shell, a program's shell to DOS, after a resident
  // program): the PC's DOS prompt, or the user's own shell; --prompt picks the other.
  command::PromptKind prompt = command::PromptKind::kDos;
  // Switches of the program's own launcher, listed by --help.
  std::vector<ProgramFlag> flags;
};

// How the program ended, for the line a ProgramSpec's exit_message gives.
struct ProgramEnd {
  int status;                                     // the host exit status
  const std::vector<std::string>& arguments;      // the program's arguments as the user gave them
  const std::vector<std::string>& dos_arguments;  // as the program got them: host paths as DOS
                                                  // paths, an issue program's name as its file
  // The host file that a DOS path among them names, by the drives the PC started with; a name
  // without a drive is in the root of the drive the PC started on.
  std::function<std::filesystem::path(std::string_view dos_path)> host_file;
};

// Why a program could not read `file`, as the host sees it: "no such file", "is a folder, not a
// file", "cannot be read (permission denied)", "the file is empty", or "cannot be opened".
std::string FileProblem(const std::filesystem::path& file);

// Exit statuses of the launcher's own, beside the program's exit code.
inline constexpr int kExitSetUpFailed =
    1;  // the terminal cannot be used, no issue disk, no per-user folder
inline constexpr int kExitBadOption = 2;
inline constexpr int kExitCannotStart = 126;    // as a shell says of a command it cannot run
inline constexpr int kExitNoSuchProgram = 127;  // as a shell says of a command it does not know

int RunLauncher(int argc, char** argv, const ProgramSpec& spec);

// The system drive holds a file for every program of the PC (`programs`), so that EXEC finds them
// there: writes those that `folder` lacks. False when the folder cannot be made.
bool WriteProgramFiles(const std::filesystem::path& folder, const dos::ProgramTable& programs);

// The folder of an issue's disks (DISK1, DISK2 in it): `chosen` (--issue or LUMENARY_ISSUE) when
// given, else the issue installed beside the executable (../share/lumenary/issue), else `built`,
// the one this build assembled.
std::filesystem::path IssueFolder(const std::optional<std::filesystem::path>& chosen,
                                  const std::filesystem::path& built);

// The issue number of the issue in `issue` (the folder IssueFolder gives): the "issue N" line of
// DISK1/MENU.TXT, 0 without one. An executable that starts one program under the issue shell
// passes it on (/I:N), as the menu takes it from MENU.TXT itself.
int IssueNumber(const std::filesystem::path& issue);

// A folder of data installed beside the running executable (../share/lumenary/<folder>), if there
// is one: what makes an installed prefix movable.
std::optional<std::filesystem::path> InstalledData(const std::string& folder);

// A folder of the project's shipped data (callzone's tables: "callzone"): LUMENARY_DATA_DIR's
// when it is set and not empty, else the installed one, else the source tree's.
std::filesystem::path ShippedData(const std::string& folder);

}  // namespace pc::launcher
