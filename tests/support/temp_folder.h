#pragma once
// A new, empty folder of the test's own in the system's temporary folder (TMPDIR, else /tmp),
// named after what it is for: "PREFIX-XXXXXX", made by mkdtemp, so tests of several checkouts
// running at once never share one. The caller removes it when done (most fixtures in TearDown);
// TempFolder removes it with everything in it when it goes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace lumenary::testing {

// The new folder's path; empty (and the test failed) when none could be made.
inline std::filesystem::path MakeTempFolder(std::string_view prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "no temporary folder " << pattern;
    return {};
  }
  return pattern;
}

class TempFolder {
 public:
  explicit TempFolder(std::string_view prefix) : path_(MakeTempFolder(prefix)) {}
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace lumenary::testing
