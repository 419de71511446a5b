#include "installer/install_issue.h"

#include "installer/copy_program.h"
#include "installer/destination.h"
#include "installer/messages.h"
#include "installer/screen_layout.h"

namespace installer {

namespace {
// Copies every entry on `disk`, naming each on row 20 while it copies.
std::optional<RuntimeError> CopyDisk(Session& session, int disk, const std::string& directory,
                                     const MemoryBlock& buffer) {
  for (int i = 1; i <= session.catalogue.ProgramCount(); ++i) {
    const ProgramEntry& entry = session.catalogue.Entry(i);
    if (entry.disk != disk) continue;
    session.screen.Fill(kFirstMessageRow, kMessageColumn, kMessageWidth, ' ', colour::kMessage);
    WriteMessage(session.screen, kFirstMessageRow, "Transferring " + session.catalogue.Title(i));
    if (auto failed = CopyProgramFiles(session, entry, directory, buffer)) return failed;
  }
  return std::nullopt;
}
}  // namespace

void InstallIssue(Session& session) {
  if (!AskDestination(session)) return;
  // Each file goes to the directory's path and its name: DESTINATION\NAME (C:\NAME for a bare
  // drive).
  const std::string directory = session.state.destination_path =
      UpperCasePath(session.state.destination_path);

  const MemoryBlock buffer = AllocateCopyBuffer(session);

  std::optional<RuntimeError> failed = CopyDisk(session, 1, directory, buffer);
  if (!failed) {
    ClearMessageRow(session.screen, kFirstMessageRow);
    if (!WaitForDisk(session, 2, "Put Disk #2 in drive."))
      return FreeBlock(session.context, buffer);
    failed = CopyDisk(session, 2, directory, buffer);
  }
  FreeBlock(session.context, buffer);
  EndUnlessDiskFull(session, failed);
  ClearMessageRow(session.screen, kFirstMessageRow);
  // The second disk leaves the drive to the first again, where the issue shell finds itself.
  WaitForDisk(session, 1, "Put Disk #1 in drive.");
}

}  // namespace installer
