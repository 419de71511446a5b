#pragma once
// How each kind of menu item is started: which program file, with which command line, for which
// item title in the signature block.

#include <string>
#include <string_view>

#include "issue/menu_description.h"

namespace issue {

inline constexpr std::string_view kViewerFile = "VIEWER.EXE";
inline constexpr std::string_view kInstallerFile = "INSTALL.EXE";
inline constexpr std::string_view kNoticeboardFile = "NOTICE.TXT";

struct Launch {
  std::string program;  // a DOS path
  std::string tail;     // the command tail, with its leading blank (empty for none)
  std::string title;    // the item title the program finds in the signature block
};

// `folder` is the shell's own folder with its trailing backslash ("A:\"); program names without a
// drive or path are taken from there.
Launch LaunchFor(const MenuItem& item, std::string_view folder);

// The folder of a program path, with its trailing backslash ("A:\ISSUE\" for "A:\ISSUE\MENU.EXE").
std::string FolderOf(std::string_view program_path);

}  // namespace issue
