// lumenary in a real terminal: the PC in tmux, with its user folders in a temporary folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using lumenary::e2e::RunProgram;
using lumenary::e2e::TmuxSession;

std::string LumenaryExecutable() {
  return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "lumenary").string();
}

class LumenaryEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    int status = -1;
    RunProgram({"tmux", "-V"}, &status);
    if (status != 0) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(fs::exists(LumenaryExecutable())) << LumenaryExecutable();
    std::string pattern = ::testing::TempDir() + "lumenary_e2e_XXXXXX";
    folder_ = mkdtemp(pattern.data());
  }
  void TearDown() override {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }

  // lumenary run by a shell that prints its exit status afterwards; the PC's hosted shell is sh.
  TmuxSession Start(const std::string& arguments) const {
    return TmuxSession({"sh", "-c",
                        "cd '" + folder_.string() + "' && '" + LumenaryExecutable() + "' " + arguments +
                            "; echo \"exit=$?\"; sleep 600"},
                       {.environment = {"XDG_DATA_HOME=" + (folder_ / "data").string(),
                                        "XDG_STATE_HOME=" + (folder_ / "state").string(),
                                        "SHELL=/bin/sh", "HOME=" + folder_.string()}});
  }

  std::string LastRow(const TmuxSession& session) const {
    const std::vector<std::string> rows = session.Screen();
    return rows.size() >= 25 ? rows[24] : "";
  }

  fs::path folder_;
};

// The disk command answers on the last row for a moment and leaves the picture underneath alone.
TEST_F(LumenaryEndToEnd, TheDiskCommandSaysWhatIsInTheDriveForAMoment) {
  TmuxSession session = Start("'Z:\\COMMAND.COM'");
  ASSERT_TRUE(session.started());
  session.SendText("echo hosted-$((40+2))");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("hosted-42")) << session.ScreenText();

  session.SendKeys({"C-]", "d", "2"});
  ASSERT_TRUE(session.WaitForText("Disk 2 is in drive A:")) << session.ScreenText();
  EXPECT_EQ(LastRow(session), " Disk 2 is in drive A:");
  EXPECT_NE(session.ScreenText().find("hosted-42"), std::string::npos);
  EXPECT_TRUE(session.WaitForNoText("Disk 2 is in drive A:", 6000)) << "the notice goes again";

  // One drive: B: is not there; the keys after the prefix typed nothing into the shell.
  session.SendKeys({"C-]", "d", "b", "1"});
  ASSERT_TRUE(session.WaitForText("This PC has no drive B:")) << session.ScreenText();
  EXPECT_EQ(session.ScreenText().find("db1"), std::string::npos) << session.ScreenText();

  session.SendText("exit");
  session.SendKeys({"Enter"});
  EXPECT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
}

}  // namespace
