// How DOS lets the machine know that the PC waits for a floppy disk: a file a program looked for
// on a floppy drive was not there (its "put the disk in" prompt follows), or the drive was empty
// (DOS's own "Not ready" question follows). Going by what DOS itself sees keeps every program
// unaware of it; any later use of a disk that succeeds means the program went on without asking.

#include <cctype>

#include "platform/bios/bios_data_area.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/kernel.h"
#include "platform/machine/machine.h"

namespace pc::dos {

namespace {
constexpr size_t kMaxPath = 128;

// Calls that look for a file or directory by its path in DS:DX: what they miss, a program may ask
// for a disk to find.
bool LooksUp(uint8_t function, uint8_t al) {
  switch (function) {
    case 0x3B:  // change directory
    case 0x3D:  // open
    case 0x4E:  // find first
      return true;
    case 0x43: return al == 0x00;  // get attributes
    case 0x4B: return al != 0x03;  // EXEC (overlays are loaded by a program already running)
    default: return false;
  }
}

// Other calls that work with a disk's contents by a path in DS:DX.
bool UsesPath(uint8_t function) {
  switch (function) {
    case 0x39:  // make directory
    case 0x3A:  // remove directory
    case 0x3C:  // create
    case 0x41:  // delete
    case 0x43:  // attributes
    case 0x56:  // rename
    case 0x5B:  // create new
      return true;
    default: return false;
  }
}

bool IsMissing(uint16_t error) {
  return error == error::kFileNotFound || error == error::kPathNotFound ||
         error == error::kNoMoreFiles;
}
}  // namespace

bool Kernel::IsFloppyDrive(char letter) const {
  // The equipment word: bit 0 when diskette drives are fitted, bits 6-7 their number less one.
  const uint16_t equipment = machine_.memory().Read16(FarPtr{bda::kSegment, bda::kEquipment});
  const int drives = (equipment & 1) ? ((equipment >> 6) & 3) + 1 : 0;
  return letter >= 'A' && letter < 'A' + drives;
}

std::optional<char> Kernel::DriveOfCall(const Registers& regs) {
  const uint8_t function = regs.ah();
  if (function == 0x47) {  // current directory of drive DL (0: the current one)
    return static_cast<char>('A' + (regs.dl() == 0 ? data_.current_drive() : regs.dl() - 1));
  }
  if (!LooksUp(function, regs.al()) && !UsesPath(function)) return std::nullopt;
  const std::string path = machine_.memory().ReadString({regs.ds, regs.dx}, kMaxPath);
  if (path.size() >= 2 && path[1] == ':')
    return static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
  return static_cast<char>('A' + data_.current_drive());
}

void Kernel::NoteDiskUse(uint8_t function, uint8_t al, char drive, const Registers& after) {
  if (!after.carry()) return machine_.DiskWaitOver();
  if (LooksUp(function, al) && IsMissing(after.ax) && IsFloppyDrive(drive))
    machine_.DiskMissing(drive, false);
}

}  // namespace pc::dos
