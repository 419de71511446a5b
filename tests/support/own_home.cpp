// Every test runs with a HOME and XDG folders of its own, made empty in the temporary folder when
// the test starts and removed when it ends. Whatever a test starts (a hosted interactive shell,
// a launcher, a tmux server) inherits them, so no test reads the user's start-up files, history,
// clock offset or per-user drives, or writes there. Linked into every test executable.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

class OwnHome : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    std::string pattern = (fs::temp_directory_path() / "lumenary-home-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      ADD_FAILURE() << "no temporary HOME for the test";
      return;
    }
    home_ = pattern;
    ::setenv("HOME", home_.c_str(), 1);
    for (auto [variable, folder] : {std::pair{"XDG_CONFIG_HOME", ".config"},
                                    {"XDG_DATA_HOME", ".local/share"},
                                    {"XDG_STATE_HOME", ".local/state"},
                                    {"XDG_CACHE_HOME", ".cache"}}) {
      std::error_code ignored;
      fs::create_directories(home_ / folder, ignored);
      ::setenv(variable, (home_ / folder).c_str(), 1);
    }
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::error_code ignored;
    if (!home_.empty()) fs::remove_all(home_, ignored);
    home_.clear();
  }

  fs::path home_;
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new OwnHome);
  return true;
}();

}  // namespace
