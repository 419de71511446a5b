#pragma once
// Where the notes are kept: chosen once at installation from the current drive and directory and
// the command line, always ending with a backslash.

#include <string>
#include <string_view>
#include <vector>

namespace quickjot {

inline constexpr size_t kSaveDirectoryLimit = 79;

struct InstallOptions {
  std::string saveDirectory;  // e.g. C:\WORK\NOTES\ or D:NOTES\ (relative on drive D)
  bool monochrome = false;    // "/M" or "/CM"
};

// `drive` is the current drive's letter, `current_directory` the current directory of that drive
// without its leading backslash ("" at the root), `arguments` the command line's words.
InstallOptions ChooseSaveDirectory(char drive, std::string_view current_directory,
                                   const std::vector<std::string>& arguments);

// The command tail's blank-separated words.
std::vector<std::string> SplitArguments(std::string_view tail);

}  // namespace quickjot
