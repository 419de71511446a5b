// Free disk space (36h). Host disks are far larger than DOS can count; the answer is shaped so
// that free bytes never exceed 7FFF8000h (2 GiB - 32 KiB), which keeps 32-bit signed sums of
// file sizes comparable with it, as DOS 5 programs expect.

#include <algorithm>

#include "platform/dos/dos_calls.h"
#include "platform/dos/kernel.h"
#include "platform/machine/machine.h"

namespace pc::dos {

namespace {
constexpr uint64_t kBytesPerSector = 512;
constexpr uint64_t kMaxSectorsPerCluster = 64;
constexpr uint64_t kMaxClusters = 0xFFFF;
}  // namespace

DiskSpace ShapeDiskSpace(uint64_t total, uint64_t free) {
  // The smallest cluster that lets the whole disk be counted, up to 32 KiB.
  uint64_t sectors_per_cluster = 1;
  while (sectors_per_cluster < kMaxSectorsPerCluster &&
         total / (sectors_per_cluster * kBytesPerSector) > kMaxClusters) {
    sectors_per_cluster *= 2;
  }
  uint64_t cluster_bytes = sectors_per_cluster * kBytesPerSector;
  DiskSpace space;
  space.sectors_per_cluster = static_cast<uint16_t>(sectors_per_cluster);
  space.free_clusters =
      static_cast<uint16_t>(std::min(std::min(free, total) / cluster_bytes, kMaxClusters));
  space.bytes_per_sector = static_cast<uint16_t>(kBytesPerSector);
  space.total_clusters = static_cast<uint16_t>(std::min(total / cluster_bytes, kMaxClusters));
  return space;
}

void Kernel::FreeSpace(Registers& regs) {
  char letter = regs.dl() == 0 ? static_cast<char>('A' + data_.current_drive())
                               : static_cast<char>('A' + regs.dl() - 1);
  Drive* drive = regs.dl() <= 26 ? FindDrive(letter) : nullptr;
  uint64_t total = 0, free = 0;
  if (!drive || CheckDrive(letter, false, critical::kAreaFat, drive) != 0 ||
      drive->Space(total, free) != 0) {
    regs.ax = 0xFFFF;
    return;
  }
  DiskSpace space = ShapeDiskSpace(total, free);
  regs.ax = space.sectors_per_cluster;
  regs.bx = space.free_clusters;
  regs.cx = space.bytes_per_sector;
  regs.dx = space.total_clusters;
}

}  // namespace pc::dos
