/*
 * Finds the drive's mapped folder, then goes down one directory name at a time, reading each host
 * folder because host names may differ in case from the DOS ones. The walk keeps the deepest
 * folder found.
 */
#include "platform/command/host_folder.h"

#include <cctype>
#include <system_error>

namespace pc::command {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The subfolder of `folder` whose name matches `name`; empty when there is none.
std::filesystem::path FindSubfolder(const std::filesystem::path& folder, std::string_view name) {
  // The error code keeps an unreadable folder from throwing; it then counts as having no match.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (SameName(entry.path().filename().string(), name) && entry.is_directory(error)) {
      return entry.path();
    }
  }
  return {};
}

}  // namespace

std::filesystem::path HostFolderOf(const std::vector<dos::DriveMapping>& drives, char drive,
                                   std::string_view directory) {
  std::filesystem::path folder;
  for (const dos::DriveMapping& mapping : drives) {
    if (std::toupper(static_cast<unsigned char>(mapping.letter)) ==
        std::toupper(static_cast<unsigned char>(drive))) {
      // Without a break, the last mapping of a letter wins.
      folder = mapping.folder;
    }
  }
  if (folder.empty()) return folder;
  while (!directory.empty()) {
    size_t end = directory.find('\\');
    std::string_view name = directory.substr(0, end);
    // "LMN\NOTES" yields LMN, then NOTES; after the last name the rest is empty and the loop ends.
    directory = end == std::string_view::npos ? std::string_view{} : directory.substr(end + 1);
    if (name.empty() || name == ".") continue;
    std::filesystem::path next = FindSubfolder(folder, name);
    if (next.empty()) break;
    folder = next;
  }
  return folder;
}

}  // namespace pc::command
