// build/bin/callzone in a real terminal (tmux, 80 x 25): the title screen, the main screen, one
// area-code lookup and Esc, with the program folder in a fresh per-user data folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/e2e/tmux_session.h"

namespace callzone {
namespace {

namespace fs = std::filesystem;
using lumenary::e2e::RunProgram;
using lumenary::e2e::TmuxSession;

// Gives the program a private home folder under the system's temporary folder, so a run neither
// reads nor changes the user's own data.
class CallzoneEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starting at -1 means the test is skipped also when RunProgram leaves the status unset.
    int status = -1;
    RunProgram({"tmux", "-V"}, &status);
    if (status != 0) GTEST_SKIP() << "tmux is not installed";
    // The process id keeps runs at the same time apart; the removal below clears what an earlier
    // process with the same id may have left.
    home_ = fs::temp_directory_path() / ("callzone-e2e-" + std::to_string(::getpid()));
    fs::remove_all(home_);
    fs::create_directories(home_);
  }
  void TearDown() override { fs::remove_all(home_); }

  fs::path home_;
};

TEST_F(CallzoneEndToEnd, TitleMainScreenAreaLookupAndEsc) {
  TmuxSession::Options options;
  // The data and state folders both lie below home_, so TearDown removes with it whatever the
  // program writes there.
  options.environment = {"XDG_DATA_HOME=" + (home_ / "data").string(),
                         "XDG_STATE_HOME=" + (home_ / "state").string(), "HOME=" + home_.string()};
  // The shell outlives the program: it prints the exit status, and the sleep then keeps the pane
  // open so that the last screen can still be read.
  TmuxSession session(
      {"sh", "-c", std::string("'") + CALLZONE_EXECUTABLE + "'; echo \"exit=$?\"; sleep 600"},
      options);
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.WaitForText("Press a key to continue.")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForText("Telephone area codes at your"));

  session.SendText(" ");
  ASSERT_TRUE(session.WaitForText("Press the Letter to make selection")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForText("IF YOU KNOW THE CODE"));
  EXPECT_TRUE(session.WaitForText("Version 1"));
  EXPECT_TRUE(session.WaitForText("Eastern Time")) << "the clock line with the shipped zone";
  EXPECT_TRUE(fs::exists(home_ / "data" / "lumenary" / "callzone" / "AREACOD1.DAT"))
      << "the program folder was seeded";

  session.SendText("a");
  ASSERT_TRUE(session.WaitForText("What is the Area Code number?")) << session.ScreenText();
  session.SendText("212");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Area Code 212 serves")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForText("Manhattan & the Bronx area."));
  EXPECT_TRUE(session.WaitForText(" New York -"));
  EXPECT_TRUE(session.WaitForText("Press any key to continue"));

  session.SendText(" ");
  // Waiting for the prompt to go makes sure the lookup has taken its key before Escape is sent to
  // the main screen.
  ASSERT_TRUE(session.WaitForNoText("Press any key to continue")) << session.ScreenText();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("exit=0", 10000)) << session.ScreenText();
  // tmux reports 1 here while a pane shows the alternate screen, so 0 means the program has
  // switched back.
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0") << "the terminal is restored";
}

}  // namespace
}  // namespace callzone
