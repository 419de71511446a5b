#pragma once
// How each kind of menu item is started: which program file, with which command line, for which
// item title in the signature block.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "issue/menu_description.h"

namespace issue {

inline constexpr std::string_view kViewerFile = "VIEWER.EXE";
// The reader's exit code for a file it could not show (missing, unreadable, empty, a folder).
inline constexpr uint8_t kViewerCannotShow = 66;
inline constexpr std::string_view kInstallerFile = "INSTALL.EXE";
inline constexpr std::string_view kNoticeboardFile = "NOTICE.TXT";

struct Launch {
  std::string program;  // a DOS path
  std::string tail;     // the command tail, with its leading blank (empty for none)
  std::string title;    // the item title the program finds in the signature block
  // A program runs in its own folder, where it finds the files it keeps beside itself; the
  // viewer and the installer run in the shell's, where the articles and MENU.EXE are.
  bool in_own_folder = false;
};

// `folder` is the shell's own folder with its trailing backslash ("A:\"); program names without a
// drive or path are taken from there.
Launch LaunchFor(const MenuItem& item, std::string_view folder);

// The folder of a program path, with its trailing backslash ("A:\ISSUE\" for "A:\ISSUE\MENU.EXE").
std::string FolderOf(std::string_view program_path);
// The file's name at the end of a path ("MENU.EXE" for "A:\ISSUE\MENU.EXE").
std::string_view FileNameOf(std::string_view path);

// The same path on the issue's other floppy drive (A: and B:), when it is on one of them.
std::optional<std::string> OnOtherFloppy(std::string_view path);

}  // namespace issue
