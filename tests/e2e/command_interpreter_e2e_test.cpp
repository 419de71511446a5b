// The command interpreter in a real terminal: a PC running only the interpreter (command_shell)
// in tmux, started from a shell that prints its exit status afterwards. Commands typed at the
// hosted shell's prompt run, and their output comes back through the PC's screen.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace lumenary::e2e {
namespace {

// command_shell is built into bin/ beside the tests/ folder that holds this test.
std::string CommandShell() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" /
          "command_shell")
      .string();
}

class CommandInterpreterEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    int status = -1;
    RunProgram({"tmux", "-V"}, &status);
    if (status != 0) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(std::filesystem::exists(CommandShell())) << CommandShell();
  }

  // The PC in tmux, its hosted shell a plain /bin/sh with a prompt of its own (set here, since
  // tmux gives its panes a SHELL of its own choosing).
  static std::vector<std::string> InShell() {
    return {"sh", "-c",
            "SHELL=/bin/sh PS1='in-pc$ ' '" + CommandShell() + "'; echo \"exit=$?\"; sleep 600"};
  }

  // Waits until a row below the one holding `text` starts with the hosted shell's prompt.
  static bool PromptBelow(const TmuxSession& session, const std::string& text) {
    for (int attempt = 0; attempt < 500; ++attempt) {
      std::vector<std::string> rows = session.Screen();
      bool seen = false;
      for (const std::string& row : rows) {
        if (seen && row.rfind("in-pc$", 0) == 0) return true;
        if (row.find(text) != std::string::npos) seen = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
};

TEST_F(CommandInterpreterEndToEnd, TypedCommandRuns_ExitReturnsItsStatus) {
  TmuxSession session(InShell());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.WaitForText("in-pc$")) << session.ScreenText();
  session.SendText("echo $((6*7))x");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("42x")) << session.ScreenText();
  session.SendText("exit 3");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("exit=3")) << session.ScreenText();
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
  EXPECT_EQ(session.PaneFormat("#{cursor_flag}"), "1");
}

TEST_F(CommandInterpreterEndToEnd, CtrlD_LeavesTheHostedShell) {
  TmuxSession session(InShell());
  ASSERT_TRUE(session.WaitForText("in-pc$")) << session.ScreenText();
  session.SendKeys({"C-d"});
  ASSERT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
}

TEST_F(CommandInterpreterEndToEnd, PcInsideTheHostedShell_ShowsItsScreen) {
  TmuxSession session(InShell());
  ASSERT_TRUE(session.WaitForText("in-pc$")) << session.ScreenText();
  // A second PC, run from the first one's shell, paints through the first one's terminal. The
  // command line arrives as one paste, faster than anyone types.
  session.SendText("'" + CommandShell() + "' /C \"printf 'inner-\\342\\225\\220-ok'; sleep 1\"");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("inner-═-ok")) << session.ScreenText();
  ASSERT_TRUE(PromptBelow(session, "inner-")) << session.ScreenText();  // the inner PC has ended
  session.SendText("exit");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
}

}  // namespace
}  // namespace lumenary::e2e
