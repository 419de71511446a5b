// The terminal front end in a real terminal: the fixture runs in tmux at 80 x 25 from a shell, so
// the tests also see what it leaves in the normal terminal when it ends.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/terminal_checks.h"
#include "tests/e2e/tmux_session.h"

namespace lumenary::e2e {
namespace {

constexpr const char* kFixture = LUMENARY_TERMINAL_FIXTURE;
constexpr const char* kTitle = "Lumenary terminal fixture";

// The fixture run by a shell that writes a line before and the exit status after it.
std::vector<std::string> InShell(const std::string& arguments = "") {
  return {"sh", "-c",
          "echo '$ before'; '" + std::string(kFixture) + "' " + arguments +
              "; echo \"exit=$?\"; sleep 600"};
}

bool HaveTmux() {
  int status = -1;
  RunProgram({"tmux", "-V"}, &status);
  return status == 0;
}

class TerminalEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(TerminalEndToEnd, ShowsTheScreenAndTurnsKeysIntoScanCodes) {
  TmuxSession session(InShell());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.WaitForText(kTitle)) << session.ScreenText();
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "1");
  EXPECT_EQ(session.PaneFormat("#{mouse_sgr_flag}#{mouse_any_flag}"), "11")
      << "clicks, drags and every motion";

  const std::vector<std::string> screen = session.Screen();
  ASSERT_EQ(screen.size(), 25u);
  EXPECT_EQ(screen[0], std::string("  ") + kTitle);
  EXPECT_EQ(screen[2], "CP437: ☺ ♪ ╔═╗ █ ░ é");
  EXPECT_EQ(screen[24], "Prefix 0 (F10) ends.");
  const std::vector<std::string> coloured = session.Screen(/*with_escapes=*/true);
  EXPECT_NE(coloured[0].find("\x1b[97m"), std::string::npos) << "bright white";
  EXPECT_NE(coloured[0].find("\x1b[44m"), std::string::npos) << "on blue";
  EXPECT_NE(coloured[2].find("\x1b[93m"), std::string::npos) << "yellow";

  session.SendText("hello");
  EXPECT_TRUE(session.WaitForText("Typed: hello")) << session.ScreenText();
  EXPECT_EQ(session.PaneFormat("#{cursor_x},#{cursor_y}"), "12,4");

  const struct {
    std::vector<std::string> keys;
    std::string codes;
  } keys[] = {
      {{"Up"}, "E0 48 E0 C8"},    {{"Escape"}, "01 81"},
      {{"M-x"}, "38 2D AD B8"},   {{"C-Up"}, "1D E0 48 E0 C8 9D"},
      {{"F1"}, "3B BB"},          {{"C-c"}, "1D 2E AE 9D"},
      {{"S-Tab"}, "2A 0F 8F AA"}, {{"PageDown"}, "E0 51 E0 D1"},
  };
  for (const auto& key : keys) {
    session.SendKeys(key.keys);
    EXPECT_TRUE(session.WaitForText(key.codes + "\n")) << key.keys[0] << "\n"
                                                       << session.ScreenText();
  }

  session.SendText("\x1b[<0;5;3M");  // a click, as the terminal reports it
  EXPECT_TRUE(session.WaitForText("Mouse: 4,2 buttons 1")) << session.ScreenText();
  session.SendText("\x1b[200~Ab\x1b[201~");
  EXPECT_TRUE(session.WaitForText("Typed: helloAb")) << session.ScreenText();
}

TEST_F(TerminalEndToEnd, AtTheEndTheLastScreenStaysInTheNormalTerminal) {
  TmuxSession session(InShell());
  ASSERT_TRUE(session.WaitForText(kTitle)) << session.ScreenText();
  session.SendText("bye");
  ASSERT_TRUE(session.WaitForText("Typed: bye"));
  session.SendKeys({"C-]", "0"});  // F10 by the prefix key
  ASSERT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  ExpectTerminalRestored(session);
  const std::vector<std::string> screen = session.Screen();
  // "$ before", then 25 rows of the last screen, then the shell's line: the top scrolled away.
  ASSERT_EQ(screen.size(), 25u);
  EXPECT_EQ(screen[0], "CP437: ☺ ♪ ╔═╗ █ ░ é");
  EXPECT_EQ(screen[2], "Typed: bye");
  EXPECT_EQ(screen[20], "Bye.");
  EXPECT_EQ(screen[22], "Prefix 0 (F10) ends.");
  EXPECT_EQ(screen[23], "exit=0");
}

// The hosted shell's output must show without waiting for the next timer tick: a wake descriptor
// that becomes readable ends the front end's wait (the fixture otherwise waits an hour).
TEST_F(TerminalEndToEnd, AReadableWakeDescriptorEndsTheWait) {
  std::filesystem::path fifo =
      std::filesystem::temp_directory_path() / ("terminal-wake-" + std::to_string(getpid()));
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  TmuxSession session(InShell("--wake='" + fifo.string() + "'"));
  ASSERT_TRUE(session.WaitForText(kTitle)) << session.ScreenText();
  int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "ping", 4), 4);
  ::close(writer);
  EXPECT_TRUE(session.WaitForText("Woke: ping")) << session.ScreenText();
  session.SendKeys({"C-]", "0"});
  EXPECT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  std::filesystem::remove(fifo);
}

TEST_F(TerminalEndToEnd, AProgramThatOnlyPrintsALineLeavesJustThatLine) {
  TmuxSession session(InShell("--line"));
  ASSERT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  const std::vector<std::string> screen = session.Screen();
  ASSERT_GE(screen.size(), 4u);
  EXPECT_EQ(screen[0], "$ before");
  EXPECT_EQ(screen[1], "Hello from the PC.");
  EXPECT_EQ(screen[2], "a message on standard error") << "held back until the screen is printed";
  EXPECT_EQ(screen[3], "exit=0");
  for (size_t row = 4; row < screen.size(); ++row) EXPECT_EQ(screen[row], "") << row;
  ExpectTerminalRestored(session);
}

TEST_F(TerminalEndToEnd, ASmallTerminalShowsANoticeUntilItIsLargeEnough) {
  TmuxSession session(InShell(), {.columns = 60, .rows = 20, .environment = {}});
  ASSERT_TRUE(session.WaitForText("This terminal is 60 x 20.")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForText("The PC's screen needs at least 80 x 25."));
  // Keys on a screen the user cannot see do nothing, and the bell says so. Nothing orders the
  // resize after keys still waiting to be read, so the bell shows they were taken before it.
  EXPECT_EQ(session.PaneFormat("#{window_bell_flag}"), "0");
  session.SendText("unseen");
  ASSERT_TRUE(session.WaitForFormat("#{window_bell_flag}", "1")) << session.ScreenText();
  session.Resize(100, 30);
  ASSERT_TRUE(session.WaitForText(kTitle)) << session.ScreenText();
  EXPECT_TRUE(session.WaitForNoText("This terminal is"));
  session.SendText("seen");
  EXPECT_TRUE(session.WaitForText("Typed: seen"))
      << "only the keys typed once it showed: " << session.ScreenText();
  EXPECT_EQ(session.Screen()[2], "CP437: ☺ ♪ ╔═╗ █ ░ é") << "at the top left";
}

TEST_F(TerminalEndToEnd, WithoutAUtf8LocaleTheGlyphsAreAscii) {
  TmuxSession session(InShell(), {.environment = {"LC_ALL=C"}});
  ASSERT_TRUE(session.WaitForText(kTitle)) << session.ScreenText();
  EXPECT_EQ(session.Screen()[2], "CP437: o * +=+ # # e");
}

TEST_F(TerminalEndToEnd, SigtermPowersThePcOffAndRestoresTheTerminal) {
  TmuxSession session(InShell());
  ASSERT_TRUE(session.WaitForText(kTitle));
  const int pid = ShellChildPid(session);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  ASSERT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  ExpectTerminalRestored(session);
}

TEST_F(TerminalEndToEnd, ACrashRestoresTheTerminal) {
  // C aborts, S writes into a read-only page, N through a null pointer (a sanitizer build reports
  // these and exits).
  for (const char* key : {"C", "S", "N"}) {
    SCOPED_TRACE(key);
    TmuxSession session(InShell("--crash"));
    ASSERT_TRUE(session.WaitForText(kTitle));
    session.SendText(key);
    ASSERT_TRUE(session.WaitForText("exit=")) << session.ScreenText();
    EXPECT_EQ(session.ScreenText().find("exit=0"), std::string::npos) << session.ScreenText();
    ExpectTerminalRestored(session);
    EXPECT_EQ(session.Screen()[0], "$ before") << "the normal screen is back as it was";
  }
}

TEST_F(TerminalEndToEnd, StoppedTheTerminalIsTheUsersAndResumedItIsThePcsAgain) {
  // Stopping needs a shell with job control: in the orphaned process group of a plain `sh -c`
  // the kernel discards SIGTSTP. It keeps no history: it ends only once the test is over.
  TmuxSession session({"bash", "--norc", "--noprofile", "-i"},
                      {.environment = {"PS1=$ ", "HISTFILE="}});
  ASSERT_TRUE(session.WaitForText("$"));
  session.SendText(std::string("'") + kFixture + "'\r");
  ASSERT_TRUE(session.WaitForText(kTitle)) << session.ScreenText();
  const int pid = ShellChildPid(session);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(session.WaitForText("Stopped")) << session.ScreenText();
  EXPECT_EQ(session.ScreenText().find(kTitle), std::string::npos);
  ExpectTerminalRestored(session);

  session.SendText("fg\r");
  ASSERT_TRUE(session.WaitForText(kTitle)) << session.ScreenText();
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "1");
  session.SendText("x");
  EXPECT_TRUE(session.WaitForText("Typed: x")) << "raw input again";
  session.SendKeys({"C-]", "0"});
  EXPECT_TRUE(session.WaitForText("Bye.")) << session.ScreenText();
  ExpectTerminalRestored(session);
}

}  // namespace
}  // namespace lumenary::e2e
