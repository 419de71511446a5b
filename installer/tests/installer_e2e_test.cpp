// build/bin/installer in a real terminal (tmux, 80 x 25): the substitute issue shell starts the
// installer from the demo issue's disk 1; one program is copied to the hard disk C: (a fresh
// per-user folder), its file checked byte for byte against the disk, and Esc ends it all.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/tmux_session.h"

namespace installer {
namespace {

namespace fs = std::filesystem;
using lumenary::e2e::RunProgram;
using lumenary::e2e::TmuxSession;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class InstallerEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    int status = -1;
    RunProgram({"tmux", "-V"}, &status);
    if (status != 0) GTEST_SKIP() << "tmux is not installed";
    home_ = fs::temp_directory_path() / ("installer-e2e-" + std::to_string(::getpid()));
    fs::remove_all(home_);
    fs::create_directories(home_);
  }
  void TearDown() override { fs::remove_all(home_); }

  fs::path home_;
};

TEST_F(InstallerEndToEnd, ShellStartsInstallerOneProgramCopiedThenEsc) {
  TmuxSession::Options options;
  options.environment = {"XDG_DATA_HOME=" + (home_ / "data").string(),
                         "XDG_STATE_HOME=" + (home_ / "state").string(), "HOME=" + home_.string(),
                         "LUMENARY_ISSUE=" + std::string(LUMENARY_BUILT_ISSUE)};
  TmuxSession session(
      {"sh", "-c", std::string("'") + INSTALLER_EXECUTABLE + "'; echo \"exit=$?\"; sleep 600"},
      options);
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.WaitForText("Programs on this issue")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForText("ISSUE 12"));
  ASSERT_TRUE(session.WaitForText("Quickjot Notepad"))
      << "the catalogue read from disk 1's MENU.EXE";

  // Copy Single Program, the second program of the list (Quickjot, on disk 1).
  session.SendKeys({"Down"});
  session.SendKeys({"Enter"});
  session.SendKeys({"Down"});
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Path Name C:\\LMN12")) << session.ScreenText();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Make new path?")) << session.ScreenText();
  session.SendText("y");
  ASSERT_TRUE(session.WaitForNoText("Make new path?")) << session.ScreenText();

  const fs::path copied = home_ / "data" / "lumenary" / "c" / "LMN12" / "QUICKJOT.EXE";
  for (int i = 0; i < 100 && !fs::exists(copied); ++i) ::usleep(50000);
  ASSERT_TRUE(fs::exists(copied)) << session.ScreenText();
  const std::string original = Bytes(fs::path(LUMENARY_BUILT_ISSUE) / "DISK1" / "QUICKJOT.EXE");
  ASSERT_FALSE(original.empty());
  for (int i = 0; i < 100 && Bytes(copied).size() != original.size(); ++i) ::usleep(50000);
  EXPECT_TRUE(Bytes(copied) == original) << "byte for byte";

  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("exit=0", 10000)) << session.ScreenText();
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0") << "the terminal is restored";
}

}  // namespace
}  // namespace installer
