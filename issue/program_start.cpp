#include "issue/program_start.h"

#include "issue/item_launch.h"
#include "kit/screen_writer.h"
#include "shared/shell_blocks.h"

namespace issue {

namespace dos = pc::dos;

namespace {
bool Exists(dos::ProcessContext& context, const std::string& path) {
  return dos::GetAttributes(context, path).ok();
}
}  // namespace

std::optional<std::string> LocateProgram(dos::ProcessContext& context,
                                         const ShellSettings& settings, const std::string& program,
                                         const DiskRequest& ask) {
  std::optional<std::string> other = OnOtherFloppy(program);
  if (Exists(context, program)) return program;
  if (settings.drive_mode == shared::shared_block::kTwoDriveMode) {
    // Told there are two drives, the program not on this disk is the other drive's to hold: a
    // failure then names that drive (on a PC without it, "MENU /D:2" must not blame A:).
    return other.value_or(program);
  }
  // One drive for both disks: the file may be on the disk that is not in.
  if (settings.disk_swap != shared::shared_block::kDiskSwapOn || !other) return program;
  const std::string name(FileNameOf(program));
  for (;;) {
    if (!ask("Put the disk with " + name + " in drive " + program.substr(0, 2) +
             " and press a key")) {
      return std::nullopt;
    }
    if (Exists(context, program)) return program;
  }
}

namespace {

// EXEC with `folder` current (empty: where the caller is), the caller's drive and directory put
// back afterwards.
dos::Result<uint8_t> RunIn(dos::ProcessContext& context, const std::string& program,
                           const std::string& tail, std::string folder) {
  const uint8_t drive = dos::CurrentDrive(context);
  const dos::Result<std::string> directory = dos::CurrentDirectory(context);
  if (folder.size() >= 2 && folder[1] == ':') {
    dos::SelectDrive(context, static_cast<uint8_t>((folder[0] & ~0x20) - 'A'));
  }
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  if (!folder.empty()) dos::ChangeDirectory(context, folder);
  dos::Result<uint8_t> ran = dos::Exec(context, program, tail);
  dos::SelectDrive(context, drive);
  if (directory.ok()) dos::ChangeDirectory(context, "\\" + directory.value);
  return ran;
}

}  // namespace

dos::Result<uint8_t> RunInOwnFolder(dos::ProcessContext& context, const std::string& program,
                                    const std::string& tail) {
  return RunIn(context, program, tail, FolderOf(program));
}

RunWatch::RunWatch(const ShellService& service)
    : service_(service), links_(service.calls(shared::kShellSharedBlockFunction)) {}

bool RunWatch::LinkedAndEndedOnItsOwn(dos::ProcessContext& context) const {
  constexpr uint8_t kEndedOnItsOwn = 0;  // how it ended, AH of 4Dh
  // Only a program that found the signature asks for the shared block.
  const bool linked = service_.calls(shared::kShellSharedBlockFunction) > links_;
  return linked && (dos::ReturnCode(context) >> 8) == kEndedOnItsOwn;
}

bool RunWatch::LeftTextToRead(dos::ProcessContext& context) const {
  if (LinkedAndEndedOnItsOwn(context)) return false;
  const kit::ScreenWriter screen(context.machine);
  for (int row = 1; row <= screen.rows(); ++row) {
    for (int column = 1; column <= screen.columns(); ++column) {
      const uint8_t character = screen.Read(row, column).character;
      if (character != ' ' && character != 0x00 && character != 0xFF) return true;
    }
  }
  return false;
}

bool StayedResident(dos::ProcessContext& context) {
  constexpr uint8_t kResidentEnd = 3;  // how it ended, AH of 4Dh
  return (dos::ReturnCode(context) >> 8) == kResidentEnd;
}

bool IsCommandInterpreter(const std::string& program) {
  return FileNameOf(program) == "COMMAND.COM";
}

dos::Result<uint8_t> RunDosPrompt(dos::ProcessContext& context, ShellService& service,
                                  const std::string& program, const std::string& tail) {
  struct Withdrawn {
    ShellService& service;
    ~Withdrawn() { service.Reinstate(); }
  } withdrawn{service};
  service.Withdraw();
  return RunIn(context, program, tail, "");
}

}  // namespace issue
