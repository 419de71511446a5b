#include "platform/launcher/floppy_disks.h"

#include "platform/dos/dos.h"

namespace pc::launcher {

FloppyDisks::FloppyDisks(std::vector<std::filesystem::path> disks, int drives)
    : disks_(std::move(disks)), drives_(drives < 2 || disks_.size() < 2 ? 1 : 2) {}

std::vector<DriveSetting> FloppyDisks::StartingDrives() const {
  std::vector<DriveSetting> drives;
  for (int drive = 0; drive < drives_ && drive < static_cast<int>(disks_.size()); ++drive) {
    drives.push_back({static_cast<char>('A' + drive), disks_[static_cast<size_t>(drive)], true});
  }
  return drives;
}

std::string FloppyDisks::Insert(dos::Dos& dos, char drive, int disk) const {
  const std::string name = std::string(1, drive) + ":";
  if (drive - 'A' >= drives_) return "This PC has no drive " + name;
  if (disk < 0 || disk > static_cast<int>(disks_.size())) {
    return "The issue has no disk " + std::to_string(disk);
  }
  // An empty drive is a folder that is not there: DOS finds the drive not ready.
  std::filesystem::path folder = disk == 0 ? std::filesystem::path() : disks_[static_cast<size_t>(disk - 1)];
  if (!dos.ChangeDisk(drive, folder)) return "This PC has no drive " + name;
  if (disk == 0) return "Drive " + name + " is empty";
  return "Disk " + std::to_string(disk) + " is in drive " + name;
}

}  // namespace pc::launcher
