#pragma once
// Per-user folders, following the XDG base directory conventions:
//   $XDG_DATA_HOME/lumenary/<program>/   (default ~/.local/share)  a program's own folder, seeded
//                                        from the shipped data on first use
//   $XDG_DATA_HOME/lumenary/system/      the program files of the PC's system drive
//   $XDG_STATE_HOME/lumenary/clock-offset (default ~/.local/state) how far the PC's clock is set
//                                        from the host's, in seconds

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace pc::launcher {

struct UserFolders {
  std::filesystem::path data;   // .../lumenary
  std::filesystem::path state;  // .../lumenary
};

using EnvironmentLookup = std::optional<std::string> (*)(const char* name);
UserFolders FindUserFolders(EnvironmentLookup environment);

// Creates `folder` if needed and copies into it every file of `shipped` that it does not have yet.
// Files already there (a saved configuration) are kept. Returns false when the folder cannot be
// made.
bool SeedFolder(const std::filesystem::path& folder, const std::filesystem::path& shipped);

std::optional<int64_t> ReadClockOffset(const UserFolders& folders);
void WriteClockOffset(const UserFolders& folders, int64_t seconds);

}  // namespace pc::launcher
