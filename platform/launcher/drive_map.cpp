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

bool SameInAnyCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

namespace {

// The entry of `folder` called `name` in any case, an exact match first; `name` itself if none is.
fs::path EntryOf(const fs::path& folder, std::string_view name) {
  std::error_code error;
  if (fs::exists(folder / name, error)) return folder / name;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (SameInAnyCase(entry->path().filename().string(), name)) return entry->path();
  }
  return folder / name;
}

}  // namespace

fs::path DriveMap::HostFile(std::string_view dos_path, char current_drive) const {
  if (dos_path.size() >= 2 && dos_path.front() == '"' && dos_path.back() == '"')
    dos_path = dos_path.substr(1, dos_path.size() - 2);
  char letter = current_drive;
  std::string_view rest = dos_path;
  if (rest.size() >= 2 && rest[1] == ':') {
    letter = rest[0];
    rest.remove_prefix(2);
  }
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  const auto drive = std::find_if(drives_.begin(), drives_.end(),
                                  [&](const DriveSetting& d) { return d.letter == letter; });
  if (drive == drives_.end()) return fs::path(dos_path);
  fs::path file = drive->folder;
  while (!rest.empty()) {
    const size_t end = std::min(rest.find('\\'), rest.size());
    if (end > 0) file = EntryOf(file, rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return file;
}

}  // namespace pc::launcher
