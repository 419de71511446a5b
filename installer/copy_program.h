#pragma once
// Copying programs of the issue: the check for the right issue disk, the disk prompt, the copy of
// one program's files, and option 2, "Copy Single Program".

#include <optional>
#include <string>
#include <string_view>

#include "installer/buffer_io.h"
#include "installer/error_sites.h"
#include "installer/session.h"

namespace installer {

// Whether issue disk `disk` can be read now. Only an issue that swaps disks in one drive is
// checked: disk 1 by MENU.EXE in the current directory, disk 2 by the main file of the first
// catalogue entry on it (a disk no entry lies on cannot be checked and counts as present).
bool DiskPresent(Session& session, int disk);

// Until the disk is present: `first_line` on row 20 and "Press a key when done - ESC to abort."
// on row 21, one character read (a key, not a button), both rows cleared. False on Esc.
bool WaitForDisk(Session& session, int disk, std::string_view first_line);

// Copies the entry's main file, then its associated files in catalogue order, from its issue
// disk into `directory` through the buffer. A file larger than the buffer shows its progress on
// row 21 while it copies. The first failure ends the copying and comes back; its files are closed.
// A file the disk had no room for (kDiskFull) is named on rows 20-21 until a key is pressed.
std::optional<RuntimeError> CopyProgramFiles(Session& session, const ProgramEntry& entry,
                                             const std::string& directory,
                                             const MemoryBlock& buffer);

// Ends the installer with a copy's run-time error, unless the copy stopped at a file that did not
// fit, which the user has been told about: the installer goes on.
void EndUnlessDiskFull(Session& session, const std::optional<RuntimeError>& failed);

// The copy buffer for one operation: the largest free block, at most 65,520 bytes. Without a
// single free paragraph the installer ends with run-time error 203: every file would be copied
// empty, which is no copy at all.
MemoryBlock AllocateCopyBuffer(Session& session);

// Option 2: pick a program, ask for the destination, check the room and the disk, copy.
void CopySingleProgram(Session& session);

}  // namespace installer
