#pragma once
// Creating a destination directory together with every missing directory above it.

#include <functional>
#include <string>
#include <string_view>

namespace installer {

// Tries the whole path first, then cuts components off the end until a directory can be made
// (or nothing is left), then makes the cut components again one by one. `make_directory` tries
// one directory and tells whether it was made. The result is whether the last attempt succeeded;
// false at once when not even the top of the path could be made.
bool MakePath(std::string_view path, const std::function<bool(const std::string&)>& make_directory);

}  // namespace installer
