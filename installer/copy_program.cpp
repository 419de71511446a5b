#include "installer/copy_program.h"

#include "installer/catalogue_file.h"
#include "installer/copy_progress.h"
#include "installer/destination.h"
#include "installer/file_copy.h"
#include "installer/messages.h"
#include "installer/program_list.h"
#include "installer/screen_layout.h"
#include "kit/keyboard.h"
#include "kit/sound.h"
#include "platform/bios/bios_calls.h"
#include "platform/dos/dos_calls.h"

namespace installer {

namespace {
constexpr uint32_t kRoomMessageMs = 500;

// The file whose presence shows that the disk is in the drive.
std::optional<std::string> FileOnDisk(const Catalogue& catalogue, int disk) {
  if (disk == 1) return std::string(kShellFileName);
  for (int i = 1; i <= catalogue.ProgramCount(); ++i)
    if (catalogue.Entry(i).disk == disk) return catalogue.Entry(i).name;
  return std::nullopt;
}

bool IsSameFile(Session& session, const std::string& a, const std::string& b) {
  pc::dos::ProcessContext& context = session.context;
  const char current = static_cast<char>('A' + pc::dos::CurrentDrive(context));
  auto current_directory = [&context](char drive) {
    return pc::dos::CurrentDirectory(context, static_cast<uint8_t>(drive - 'A' + 1)).value;
  };
  return AbsolutePath(a, current, current_directory) == AbsolutePath(b, current, current_directory);
}

// A key read where only keys answer: a click made meanwhile must not act later in a menu.
kit::Key ReadAnswer(Session& session) {
  kit::Key key = kit::ReadKey(session.context.machine);
  if (kit::Mouse* mouse = session.pointer()) mouse->ClearEvents();
  return key;
}

// The file the destination's disk had no room for (its short copy is gone), named until a key.
void ReportNoRoomFor(Session& session, const std::string& name, const std::string& directory) {
  kit::ScreenWriter& screen = session.screen;
  ClearMessageRow(screen, kFirstMessageRow);
  WriteMessage(screen, kFirstMessageRow,
               " Sorry, " + name + " did not fit on " + directory.substr(0, 2));
  WriteMessage(screen, kSecondMessageRow, "Press a key.");
  ReadAnswer(session);
  ClearMessageRow(screen, kFirstMessageRow);
  ClearMessageRow(screen, kSecondMessageRow);
}

std::optional<RuntimeError> CopyOneFile(Session& session, const std::string& name, int64_t size,
                                        uint8_t disk, const std::string& directory,
                                        const MemoryBlock& buffer) {
  // A name from the catalogue is only ever a name: never a way to another folder or drive.
  if (!IsPlainFileName(name))
    return RuntimeError{pc::dos::error::kPathNotFound, site::kRefusedName};
  const std::string source = SourceName(session.state.drives, disk, name);
  const std::string destination = DestinationName(directory, name);
  // The issue may run from the very folder it is copied to (an installed issue): a file copied onto
  // itself would be emptied by its own creation, and it is there already.
  if (IsSameFile(session, source, destination)) return std::nullopt;
  CopyProgressLine progress(session.screen, name, size);
  CopyProgress report;
  if (size > static_cast<int64_t>(buffer.bytes))
    report = [&progress](uint64_t copied) { progress.Show(copied); };
  std::optional<RuntimeError> failed =
      CopyFile(session.context, source, destination, buffer, report);
  progress.Finish();
  if (failed && failed->code == kDiskFull) ReportNoRoomFor(session, name, directory);
  return failed;
}

// The free bytes of a path's drive; -1 for a drive DOS does not know.
int64_t FreeBytesOn(Session& session, const std::string& path) {
  auto space = pc::dos::FreeSpace(session.context, DriveNumberOf(path));
  return space.ok() ? int64_t{space.value.free_bytes()} : -1;
}

int64_t NeededRoom(const ProgramEntry& entry) {
  int64_t needed = entry.size;
  for (const AssociatedFile& file : entry.associated_files) needed += file.size;
  return needed;
}

// Lets the message stand for a while. Keys typed meanwhile stay for later.
void HoldMessage(pc::ProgramMachine& machine, uint32_t milliseconds) {
  kit::WaitWatchingKeys(machine, kit::TicksFor(milliseconds), kit::KeyInWait::kWaits);
}

std::string PutDisk(int disk) { return "Put Disk #" + std::to_string(disk) + " in drive"; }
}  // namespace

bool DiskPresent(Session& session, int disk) {
  if (!session.shell.ShellDiskSwap()) return true;
  if (session.state.drives.two_drives) return true;
  std::optional<std::string> file = FileOnDisk(session.catalogue, disk);
  if (!file) return true;
  return pc::dos::FindFirst(session.context, *file, 0).ok();
}

bool WaitForDisk(Session& session, int disk, std::string_view first_line) {
  kit::ScreenWriter& screen = session.screen;
  while (!DiskPresent(session, disk)) {
    WriteMessage(screen, kFirstMessageRow, first_line);
    WriteMessage(screen, kSecondMessageRow, "Press a key when done - ESC to abort.");
    kit::Key key = ReadAnswer(session);
    ClearMessageRow(screen, kFirstMessageRow);
    ClearMessageRow(screen, kSecondMessageRow);
    if (key == kit::key::kEsc) return false;
  }
  return true;
}

std::optional<RuntimeError> CopyProgramFiles(Session& session, const ProgramEntry& entry,
                                             const std::string& directory,
                                             const MemoryBlock& buffer) {
  if (auto failed = CopyOneFile(session, entry.name, entry.size, entry.disk, directory, buffer))
    return failed;
  for (const AssociatedFile& file : entry.associated_files)
    if (auto failed = CopyOneFile(session, file.name, file.size, entry.disk, directory, buffer))
      return failed;
  return std::nullopt;
}

void EndUnlessDiskFull(Session& session, const std::optional<RuntimeError>& failed) {
  if (failed && failed->code != kDiskFull) EndWithRuntimeError(session.context, *failed);
}

MemoryBlock AllocateCopyBuffer(Session& session) {
  std::optional<MemoryBlock> buffer = AllocateLargest(session.context, kCopyBufferLimit);
  if (!buffer) EndWithRuntimeError(session.context, {kOutOfMemory, site::kCopyMemory});
  return *buffer;
}

void CopySingleProgram(Session& session) {
  const int pick = PickProgram(session);
  if (pick == 0) return DrawProgramList(session);
  if (!AskDestination(session)) return;
  std::string& path = session.state.destination_path;
  path = UpperCasePath(path);

  const ProgramEntry& entry = session.catalogue.Entry(pick);
  if (FreeBytesOn(session, path) < NeededRoom(entry)) {
    WriteMessage(session.screen, kSecondMessageRow,
                 " Sorry, not enough room on " + path.substr(0, 2));
    HoldMessage(session.context.machine, kRoomMessageMs);
    ClearMessageRow(session.screen, kSecondMessageRow);
    return;
  }
  if (!WaitForDisk(session, entry.disk, PutDisk(entry.disk))) return DrawProgramList(session);

  const MemoryBlock buffer = AllocateCopyBuffer(session);
  std::optional<RuntimeError> failed = CopyProgramFiles(session, entry, path, buffer);
  FreeBlock(session.context, buffer);
  EndUnlessDiskFull(session, failed);

  // A program from the second disk leaves that disk in the drive: the first one goes back in,
  // where the issue shell finds itself.
  if (entry.disk != 1 && !WaitForDisk(session, 1, PutDisk(1) + "."))
    return DrawProgramList(session);
  DrawProgramList(session);
}

}  // namespace installer
