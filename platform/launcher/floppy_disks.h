#pragma once
// An issue's floppy disks in the PC's drives: disk 1 in A:, and with a second drive disk 2 in B:,
// each write-protected as a magazine's disk was. The user changes the disk in a drive from the
// front end (the prefix key's disk command); the PC sees it as a new disk at its next DOS call.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/launcher/launcher_settings.h"

namespace pc::dos {
class Dos;
}

namespace pc::launcher {

class FloppyDisks {
 public:
  // disks: the folders of disk 1, disk 2, ...; drives: 1 or 2.
  FloppyDisks(std::vector<std::filesystem::path> disks, int drives);

  // The drives as the PC starts: A: holds disk 1, B: (with two drives) disk 2.
  std::vector<DriveSetting> StartingDrives() const;
  int drives() const { return drives_; }
  int disks() const { return static_cast<int>(disks_.size()); }

  // The program a user names as on a Linux command line ("callzone", "Viewer.exe"): the program
  // file (.EXE or .COM) on any of the disks whose name, or name without its extension, matches in
  // any case. `path` is where the PC starts it: A: for disk 1, and for disk 2 B: with two drives,
  // else A: too, where it is asked for. `names` lists every program file of the disks.
  struct ProgramLookup {
    std::optional<std::string> path;
    std::vector<std::string> names;
  };
  ProgramLookup FindProgram(std::string_view name) const;

  // Puts disk `disk` into `drive` (0 leaves the drive empty, "not ready" to DOS) and returns
  // what to tell the user: "Disk 2 is in drive A:", or why nothing changed.
  std::string Insert(dos::Dos& dos, char drive, int disk) const;

  // Each disk has the room a 360 K floppy holding its files would have (354 clusters of 1024
  // bytes less the clusters its files take), not the host's, so that DIR's "bytes free" is a
  // floppy's. For the drives as the PC starts; Insert does it for the disk put in.
  void SetFreeSpace(dos::Dos& dos) const;
  static uint64_t FreeBytesOf(const std::filesystem::path& disk);

 private:
  std::vector<std::filesystem::path> disks_;
  int drives_;
};

}  // namespace pc::launcher
