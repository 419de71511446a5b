#include "platform/launcher/drive_map.h"

#include <algorithm>
#include <cctype>

namespace pc::launcher {

namespace fs = std::filesystem;

void DriveMap::Map(char letter, fs::path folder, bool read_only) {
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  std::erase_if(drives_, [&](const DriveSetting& d) { return d.letter == letter; });
  drives_.push_back({letter, std::move(folder), read_only});
  std::sort(drives_.begin(), drives_.end(),
            [](const DriveSetting& a, const DriveSetting& b) { return a.letter < b.letter; });
}

namespace {
std::string DosTail(const fs::path& relative) {
  std::string text;
  for (const fs::path& part : relative) {
    if (part == ".") continue;
    if (!text.empty()) text += '\\';
    text += part.string();
  }
  return text;
}
}  // namespace

std::string DriveMap::Translate(const std::string& argument, const std::string& home) {
  bool host_like = argument.rfind("./", 0) == 0 || argument.rfind("../", 0) == 0 ||
                   argument.rfind("~/", 0) == 0 || argument.rfind('/', 0) == 0;
  if (!host_like) return argument;
  fs::path path =
      argument.rfind("~/", 0) == 0 ? fs::path(home) / argument.substr(2) : fs::path(argument);
  std::error_code error;
  path = fs::weakly_canonical(fs::absolute(path, error), error);
  if (error) return argument;
  bool is_folder = fs::is_directory(path);
  // "/DC" and the like are DOS switches unless the host really has such a thing.
  if (!fs::exists(path) &&
      (argument.rfind('/', 0) == 0 && argument.find('/', 1) == std::string::npos)) {
    return argument;
  }
  // A path whose folders do not all exist yet still names a place: it goes onto the drive of its
  // nearest existing folder, so the program gets a DOS path it can report missing (left as it
  // was, "/mnt/x" would be read as the switch /M and a missing folder as the current one).
  fs::path folder = is_folder ? path : path.parent_path();
  while (!fs::is_directory(folder) && folder != folder.root_path()) folder = folder.parent_path();
  if (!fs::is_directory(folder)) return argument;
  for (const DriveSetting& drive : drives_) {
    fs::path base = fs::weakly_canonical(drive.folder, error);
    auto relative = path.lexically_relative(base);
    if (!relative.empty() && *relative.begin() != "..") {
      std::string tail = DosTail(relative);
      return std::string(1, drive.letter) + ":\\" + tail;
    }
  }
  for (char letter = 'D'; letter <= 'Y'; ++letter) {
    bool used = std::any_of(drives_.begin(), drives_.end(),
                            [&](const DriveSetting& d) { return d.letter == letter; });
    if (used) continue;
    Map(letter, folder, false);
    return std::string(1, letter) + ":\\" + DosTail(path.lexically_relative(folder));
  }
  return argument;
}

}  // namespace pc::launcher
