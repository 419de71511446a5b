/*
 * Works out the per-user folders from an environment lookup, fills a program's folder from shipped
 * data, and keeps the clock offset as one decimal number in a file of the state folder.
 */
#include "platform/launcher/user_folders.h"

#include <fstream>

namespace pc::launcher {

namespace fs = std::filesystem;

namespace {
// Tries the variable, then HOME plus the fallback, then the temporary directory. With
// XDG_STATE_HOME=a/b and HOME=/home/x the relative value is skipped and the result is
// /home/x/.local/state.
fs::path Base(EnvironmentLookup environment, const char* variable, const char* fallback) {
  if (environment) {
    if (auto value = environment(variable);
        value && !value->empty() && fs::path(*value).is_absolute()) {
      return *value;
    }
    if (auto home = environment("HOME"); home && !home->empty()) return fs::path(*home) / fallback;
  }
  return fs::temp_directory_path() / fallback;
}
}  // namespace

UserFolders FindUserFolders(EnvironmentLookup environment) {
  return {Base(environment, "XDG_DATA_HOME", ".local/share") / "lumenary",
          Base(environment, "XDG_STATE_HOME", ".local/state") / "lumenary"};
}

bool SeedFolder(const fs::path& folder, const fs::path& shipped) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (!fs::is_directory(folder)) return false;
  // Without a shipped folder there is nothing to copy, and having the target folder is enough for
  // success.
  if (!fs::is_directory(shipped)) return true;
  for (const fs::directory_entry& entry : fs::directory_iterator(shipped, error)) {
    if (!entry.is_regular_file()) continue;
    fs::path target = folder / entry.path().filename();
    if (!fs::exists(target)) fs::copy_file(entry.path(), target, error);
  }
  return true;
}

std::optional<int64_t> ReadClockOffset(const UserFolders& folders) {
  std::ifstream in(folders.state / "clock-offset");
  int64_t seconds = 0;
  // A missing file and text that does not start with a number both read as no offset.
  if (in >> seconds) return seconds;
  return std::nullopt;
}

void WriteClockOffset(const UserFolders& folders, int64_t seconds) {
  std::error_code error;
  fs::create_directories(folders.state, error);
  fs::path temporary = folders.state / "clock-offset.new";
  {
    // The inner scope closes the new file before the rename puts it in place of the old one.
    std::ofstream out(temporary, std::ios::trunc);
    out << seconds << "\n";
    if (!out) return;
  }
  fs::rename(temporary, folders.state / "clock-offset", error);
}

}  // namespace pc::launcher
