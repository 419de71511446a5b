// The installed programs: `cmake --install` into a temporary prefix, the prefix moved elsewhere,
// and the moved executables run in a real terminal (tmux) where the build and source folders
// cannot be reached (an empty file system mounted over each, in a mount namespace of their own),
// so that everything they find comes from the prefix.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using lumenary::e2e::RunProgram;
using lumenary::e2e::TmuxSession;

// sh -c text that runs `command` with the build and source folders out of reach.
std::string OutOfReach(const std::string& command) {
  return "unshare --map-root-user --mount sh -c 'mount -t tmpfs none \"" LUMENARY_BUILD_DIR
         "\" && mount -t tmpfs none \"" LUMENARY_SOURCE_DIR "\" && exec " +
         command + "'";
}

class InstalledPrefix : public ::testing::Test {
 protected:
  void SetUp() override {
    int status = -1;
    RunProgram({"tmux", "-V"}, &status);
    if (status != 0) GTEST_SKIP() << "tmux is not installed";
    RunProgram({"sh", "-c", OutOfReach("true")}, &status);
    if (status != 0)
      GTEST_SKIP() << "this machine gives no mount namespace (unshare --map-root-user --mount)";
    folder_ = lumenary::testing::MakeTempFolder("lumenary_install");
    const std::string output = RunProgram(
        {LUMENARY_CMAKE, "--install", LUMENARY_BUILD_DIR, "--prefix", (folder_ / "first").string()},
        &status);
    ASSERT_EQ(status, 0) << output;
    fs::rename(folder_ / "first", folder_ / "moved");
  }
  void TearDown() override {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }

  // An installed executable, its user folders in the temporary folder.
  TmuxSession Start(const std::string& executable, const std::string& arguments = "") const {
    const fs::path program = folder_ / "moved" / "bin" / executable;
    return TmuxSession({"sh", "-c",
                        "cd '" + folder_.string() + "' && " +
                            OutOfReach("\"" + program.string() + "\" " + arguments) +
                            "; echo \"exit=$?\"; sleep 600"},
                       {.environment = {"XDG_DATA_HOME=" + (folder_ / "data").string(),
                                        "XDG_STATE_HOME=" + (folder_ / "state").string(),
                                        "SHELL=/bin/sh", "HOME=" + folder_.string()}});
  }

  fs::path folder_;
};

TEST_F(InstalledPrefix, BinHoldsOnlyTheProjectsNames) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_ / "moved" / "bin")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"lumenary", "lumenary-callzone", "lumenary-make-issue",
                                             "lumenary-quickjot", "lumenary-viewer"}));
}

// An installed program's messages name the command as it is installed.
TEST_F(InstalledPrefix, TheCommandsNameThemselvesAsInstalled) {
  for (const char* command :
       {"lumenary", "lumenary-callzone", "lumenary-quickjot", "lumenary-viewer"}) {
    int status = -1;
    const std::string program = (folder_ / "moved" / "bin" / command).string();
    const std::string output = RunProgram({"sh", "-c", "'" + program + "' --bogus 2>&1"}, &status);
    EXPECT_EQ(status, 2) << command;
    EXPECT_EQ(output,
              std::string(command) + ": unknown option: --bogus\nTry '" + command + " --help'.\n");
  }
}

// The issue's disks and the system drive come from the moved prefix: the menu, an article read from
// disk 1, and the command interpreter from Z:.
TEST_F(InstalledPrefix, TheMovedIssueRunsToItsMenuAndReadsAnArticle) {
  TmuxSession session = Start("lumenary");
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.WaitForText("Issue 12")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForText("Who answers, and what time is it there?"))
      << session.ScreenText();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("CALLZONE: WHO ANSWERS, AND WHAT TIME IS IT THERE?"))
      << session.ScreenText();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Lumenary  the magazine on disk")) << session.ScreenText();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Leave the Lumenary menu?")) << session.ScreenText();
  session.SendKeys({"y"});
  ASSERT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  EXPECT_FALSE(fs::exists(folder_ / "data" / "lumenary" / "system"))
      << "the prefix's system drive is used";
}

// Callzone on its own seeds its program folder from the prefix's tables.
TEST_F(InstalledPrefix, TheMovedLookupFindsItsTables) {
  TmuxSession session = Start("lumenary-callzone");
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.WaitForText("Press a key to continue.")) << session.ScreenText();
  session.SendText(" ");
  ASSERT_TRUE(session.WaitForText("Eastern Time")) << session.ScreenText();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  EXPECT_TRUE(fs::exists(folder_ / "data" / "lumenary" / "callzone" / "AREACOD1.DAT"));
}

// The reader on its own, for any file.
TEST_F(InstalledPrefix, TheMovedReaderShowsAFile) {
  std::ofstream(folder_ / "letter.txt") << "Dear reader,\nthe prefix was moved.\n";
  TmuxSession session = Start("lumenary-viewer", "letter.txt");
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.WaitForText("the prefix was moved.")) << session.ScreenText();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
}

}  // namespace
