// Directories (39h-3Bh, 47h) and drives (0Eh, 19h): a current directory per drive, kept as the
// host names it resolved to so that it keeps naming the same folder.

#include <algorithm>

#include "platform/dos/dos_calls.h"
#include "platform/dos/kernel.h"
#include "platform/machine/machine.h"

namespace pc::dos {

namespace {
constexpr size_t kMaxPath = 128;
constexpr size_t kMaxCurrentDirectory = 63;  // 64 bytes with the terminating zero
}  // namespace

// The result is a count of letters, not an index: with drives up to C it is still 5, and a drive G
// raises it to 7. It is worked out from drives_ on each call, so mounting or unmounting can change
// it.
uint8_t Kernel::LastDrive() const {
  uint8_t last = 5;  // LASTDRIVE=E, as DOS sets it without a CONFIG.SYS line
  for (const auto& [letter, drive] : drives_)
    last = std::max<uint8_t>(last, static_cast<uint8_t>(letter - 'A' + 1));
  return last;
}

void Kernel::SelectDrive(Registers& regs) {
  char letter = static_cast<char>('A' + regs.dl());
  // An invalid drive is ignored; the caller sees it by asking for the current drive.
  if (regs.dl() < 26 && FindDrive(letter)) data_.set_current_drive(regs.dl());
  // AL gets the count whether or not the selection took effect.
  regs.set_al(LastDrive());
}

void Kernel::MakeDirectory(Registers& regs) {
  ResolvedPath resolved;
  if (uint16_t err =
          ResolvePath(machine_.memory().ReadString({regs.ds, regs.dx}, kMaxPath), resolved)) {
    return Fail(regs, err);
  }
  // A path can resolve to a device instead of a directory; making one there is refused with error
  // 5, while removing or changing to one gives error 3.
  if (resolved.device != Device::kNone) return Fail(regs, error::kAccessDenied);
  Drive* drive = nullptr;
  if (uint16_t err = CheckDrive(resolved.drive, true, critical::kAreaDirectory, drive))
    return Fail(regs, err);
  if (uint16_t err = DiskAccess(resolved.drive, true,
                                [&] { return drive->MakeDirectory(resolved.components); })) {
    Fail(regs, err);
  }
}

void Kernel::RemoveDirectory(Registers& regs) {
  ResolvedPath resolved;
  if (uint16_t err =
          ResolvePath(machine_.memory().ReadString({regs.ds, regs.dx}, kMaxPath), resolved)) {
    return Fail(regs, err);
  }
  if (resolved.device != Device::kNone) return Fail(regs, error::kPathNotFound);
  Drive* drive = nullptr;
  if (uint16_t err = CheckDrive(resolved.drive, true, critical::kAreaDirectory, drive))
    return Fail(regs, err);
  DrivePath host_names;
  // Comparing host names catches the current directory however the caller spelled its path, and on
  // whichever drive it lies. The root has an empty list and passes this test, as does a path that
  // isn't found; both are left to the drive's own RemoveDirectory to answer.
  if (drive->FindDirectory(resolved.components, host_names) == 0 &&
      host_names == CurrentDirectoryOf(resolved.drive) && !host_names.empty()) {
    return Fail(regs, error::kRemoveCurrentDirectory);
  }
  if (uint16_t err = DiskAccess(resolved.drive, true,
                                [&] { return drive->RemoveDirectory(resolved.components); })) {
    Fail(regs, err);
  }
}

void Kernel::ChangeDirectory(Registers& regs) {
  ResolvedPath resolved;
  if (uint16_t err =
          ResolvePath(machine_.memory().ReadString({regs.ds, regs.dx}, kMaxPath), resolved)) {
    return Fail(regs, err);
  }
  if (resolved.device != Device::kNone) return Fail(regs, error::kPathNotFound);
  Drive* drive = nullptr;
  if (uint16_t err = CheckDrive(resolved.drive, false, critical::kAreaDirectory, drive))
    return Fail(regs, err);
  DrivePath host_names;
  if (uint16_t err = DiskAccess(resolved.drive, false, [&] {
        return drive->FindDirectory(resolved.components, host_names);
      })) {
    return Fail(regs, err);
  }
  ResolvedPath shown{resolved.drive, host_names};
  // Text() starts with three characters such as "C:\", which 47h doesn't return, so they don't
  // count towards the 63. The test comes before the assignment, so a path that is too long leaves
  // the old directory in force.
  if (shown.Text().size() - 3 > kMaxCurrentDirectory) return Fail(regs, error::kPathNotFound);
  // Only the named drive's entry changes; the current drive stays as it was.
  current_directories_[resolved.drive] = std::move(host_names);
}

void Kernel::GetCurrentDirectory(Registers& regs) {
  char letter = regs.dl() == 0 ? static_cast<char>('A' + data_.current_drive())
                               : static_cast<char>('A' + regs.dl() - 1);
  // For DL above 26 the letter computed above is meaningless, so the range is tested before
  // FindDrive uses it. DL = 3 gives C.
  if (regs.dl() > 26 || !FindDrive(letter)) return Fail(regs, error::kInvalidDrive);
  ResolvedPath current{letter, CurrentDirectoryOf(letter)};
  // At the root nothing is left after the prefix, so the caller gets an empty string.
  std::string text = current.Text().substr(3);  // without "C:\"
  machine_.memory().WriteString({regs.ds, regs.si}, text);
  regs.ax = 0x0100;
}

}  // namespace pc::dos
