#pragma once
// How host folders become the PC's drives, and how host paths on the command line become DOS
// paths on them.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/launcher/launcher_settings.h"

namespace pc::launcher {

class DriveMap {
 public:
  void Map(char letter, std::filesystem::path folder, bool read_only);
  const std::vector<DriveSetting>& drives() const { return drives_; }

  // An argument that is plainly a host path (starts with "/", "./", "../" or "~/" and names
  // something whose folder exists) becomes a DOS path: on the drive whose folder holds it, or on
  // a newly mapped drive (D: onwards) for its folder. Anything else (DOS switches such as "/DC",
  // DOS paths) passes unchanged.
  std::string Translate(const std::string& argument, const std::string& home);

 private:
  std::vector<DriveSetting> drives_;
};

}  // namespace pc::launcher
