#pragma once
// The host folder behind a DOS drive and directory, where the child shell starts.

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"

namespace pc::command {

// `directory` is as DOS reports the current directory: no drive, no leading backslash
// ("LMN\\NOTES"). Its names are matched to the host's without regard to letter case, as the
// drive does. A part that cannot be found ends the walk at the folder above it. Empty when the
// drive is not mapped.
std::filesystem::path HostFolderOf(const std::vector<dos::DriveMapping>& drives, char drive,
                                   std::string_view directory);

}  // namespace pc::command
