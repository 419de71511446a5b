#include "installer/install_issue.h"

#include "installer/copy_program.h"
#include "installer/destination.h"
#include "installer/messages.h"
#include "installer/screen_layout.h"

namespace installer {

namespace {
// Copies every entry on `disk`, naming each on row 20 while it copies.
std::optional<RuntimeError> CopyDisk(Session& session, int disk, const std::string& directory, const MemoryBlock& buffer) {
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
  std::string& path = session.state.destination_path;
  path = UpperCasePath(path);
  // The files go to the directory's own path: a bare drive's root, or the directory itself.
  const std::string& directory = path;

  Outcome<MemoryBlock> allocated = AllocateCopyBuffer(session);
  if (auto* error = std::get_if<RuntimeError>(&allocated)) EndWithRuntimeError(session.context, *error);
  const MemoryBlock buffer = std::get<MemoryBlock>(allocated);

  std::optional<RuntimeError> failed = CopyDisk(session, 1, directory, buffer);
  if (!failed) {
    ClearMessageRow(session.screen, kFirstMessageRow);
    if (!WaitForDisk(session, 2, "Put Disk #2 in drive.")) return FreeBlock(session.context, buffer);
    failed = CopyDisk(session, 2, directory, buffer);
  }
  FreeBlock(session.context, buffer);
  if (failed) EndWithRuntimeError(session.context, *failed);
  ClearMessageRow(session.screen, kFirstMessageRow);
}

}  // namespace installer
