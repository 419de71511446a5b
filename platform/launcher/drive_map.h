#pragma once
// How host folders become the PC's drives, and how host paths on the command line become DOS
// paths on them.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/launcher/launcher_settings.h"

namespace pc::launcher {

// Names as DOS compares them: letters in either case are the same.
bool SameInAnyCase(std::string_view a, std::string_view b);

class DriveMap {
 public:
  void Map(char letter, std::filesystem::path folder, bool read_only);
  const std::vector<DriveSetting>& drives() const { return drives_; }

  // An argument that is plainly a host path (starts with "/", "./", "../" or "~/" and names
  // something whose folder exists) becomes a DOS path: on the drive whose folder holds it, or on
  // a newly mapped drive (D: onwards) for its folder. Anything else (DOS switches such as "/DC",
  // DOS paths) passes unchanged.
  std::string Translate(const std::string& argument, const std::string& home);
  // Back the other way, for what a program was given: the host file a DOS path names (in double
  // quotes or not; without a drive, on `current_drive` from its root), each name matched in any
  // case as the drive matches it. A drive that is not mapped gives the path as it is.
  std::filesystem::path HostFile(std::string_view dos_path, char current_drive) const;

 private:
  std::vector<DriveSetting> drives_;
};

}  // namespace pc::launcher
