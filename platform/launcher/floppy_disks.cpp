/*
 * Treats a list of host folders as floppy disks for drives A: and B:. The first one or two are
 * offered as read-only starting drives, and later swaps go through DOS. A disk's free space is
 * worked out from its folder's contents and handed to DOS separately, at the start and again after
 * a swap.
 */
#include "platform/launcher/floppy_disks.h"

#include <algorithm>
#include <cctype>

#include "platform/dos/dos.h"

namespace pc::launcher {

namespace {
constexpr uint64_t kClusterBytes = 1024;
constexpr uint64_t kDiskClusters = 354;  // a 360 K floppy's data area

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}
}  // namespace

// There is a second drive only if it is asked for and there are two disks to fill it. The count
// reads disks_, so disks_ must be declared before drives_ in the class.
FloppyDisks::FloppyDisks(std::vector<std::filesystem::path> disks, int drives)
    : disks_(std::move(disks)), drives_(drives < 2 || disks_.size() < 2 ? 1 : 2) {}

std::vector<DriveSetting> FloppyDisks::StartingDrives() const {
  std::vector<DriveSetting> drives;
  for (int drive = 0; drive < drives_ && drive < static_cast<int>(disks_.size()); ++drive) {
    drives.push_back({static_cast<char>('A' + drive), disks_[static_cast<size_t>(drive)], true});
  }
  return drives;
}

FloppyDisks::ProgramLookup FloppyDisks::FindProgram(std::string_view name) const {
  ProgramLookup lookup;
  const std::string wanted = Upper(name);
  for (size_t disk = 0; disk < disks_.size(); ++disk) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(disks_[disk], error)) {
      const std::string file = Upper(entry.path().filename().string());
      // A bare ".EXE" is too short to count, so cutting four characters off below always leaves a
      // name.
      const std::string extension = file.size() > 4 ? file.substr(file.size() - 4) : "";
      if (!entry.is_regular_file(error) || (extension != ".EXE" && extension != ".COM")) continue;
      names.push_back(file);
      // The first match in disk order wins, with or without its extension; the scan goes on
      // because names lists the programs of every disk.
      if (lookup.path || (wanted != file && wanted != file.substr(0, file.size() - 4))) continue;
      const char drive = disk == 1 && drives_ == 2 ? 'B' : 'A';
      lookup.path = std::string(1, drive) + ":\\" + file;
    }
    std::sort(names.begin(), names.end());
    lookup.names.insert(lookup.names.end(), names.begin(), names.end());
  }
  return lookup;
}

uint64_t FloppyDisks::FreeBytesOf(const std::filesystem::path& disk) {
  uint64_t clusters = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(disk, error)) {
    // Sizes round up to whole clusters, and a folder counts as one: a lone 1500-byte file takes 2,
    // leaving 352 * 1024 = 360448 bytes.
    uint64_t size = entry.is_regular_file(error) ? entry.file_size(error) : kClusterBytes;
    if (error) continue;
    clusters += (size + kClusterBytes - 1) / kClusterBytes;
  }
  // Capping the clusters keeps the unsigned subtraction from wrapping, so an overfull folder gives
  // 0.
  return (kDiskClusters - std::min(clusters, kDiskClusters)) * kClusterBytes;
}

void FloppyDisks::SetFreeSpace(dos::Dos& dos) const {
  for (const DriveSetting& drive : StartingDrives())
    dos.SetFreeSpace(drive.letter, FreeBytesOf(drive.folder));
}

// Disks count from 1, and 0 empties the drive. Success and failure both come back as a message for
// the user.
std::string FloppyDisks::Insert(dos::Dos& dos, char drive, int disk) const {
  const std::string name = std::string(1, drive) + ":";
  if (drive - 'A' >= drives_) return "This PC has no drive " + name;
  if (disk < 0 || disk > static_cast<int>(disks_.size())) {
    return "The issue has no disk " + std::to_string(disk);
  }
  // An empty drive is a folder that is not there: DOS finds the drive not ready.
  std::filesystem::path folder =
      disk == 0 ? std::filesystem::path() : disks_[static_cast<size_t>(disk - 1)];
  if (!dos.ChangeDisk(drive, folder)) return "This PC has no drive " + name;
  if (disk == 0) return "Drive " + name + " is empty";
  dos.SetFreeSpace(drive, FreeBytesOf(folder));
  return "Disk " + std::to_string(disk) + " is in drive " + name;
}

}  // namespace pc::launcher
