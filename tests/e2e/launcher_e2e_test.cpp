// A launcher's PC in a real terminal: pc-fixture (platform/launcher/tests) runs in tmux from a
// shell that prints its exit status afterwards, so the tests see how the host sees the PC's end.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/terminal_checks.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_folder.h"

namespace lumenary::e2e {
namespace {

namespace fs = std::filesystem;

// pc-fixture is built into the tests/ folder beside this test.
std::string Fixture() {
  return (fs::read_symlink("/proc/self/exe").parent_path() / "pc-fixture").string();
}

// Asks again until `done` holds, for at most 8 seconds.
bool Eventually(const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  while (!done() && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return done();
}

class LauncherEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    int status = -1;
    RunProgram({"tmux", "-V"}, &status);
    if (status != 0) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(fs::exists(Fixture())) << Fixture();
    folder_ = lumenary::testing::MakeTempFolder("launcher_e2e");
    fs::create_directories(folder_ / "a");
  }
  void TearDown() override {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }

  // The fixture run by a shell in the test's own folder, with the user folders inside it.
  TmuxSession Start(const std::string& arguments) const {
    return TmuxSession({"sh", "-c",
                        "cd '" + folder_.string() + "' && '" + Fixture() + "' " + arguments +
                            "; echo \"exit=$?\"; sleep 600"},
                       {.environment = {"XDG_DATA_HOME=" + (folder_ / "data").string(),
                                        "XDG_STATE_HOME=" + (folder_ / "state").string()}});
  }

  fs::path folder_;
};

// A signal that powers the PC off gives the usual 128 + that signal, with the terminal back as
// it was; a PC stuck in a host call still ends on the first signal.
TEST_F(LauncherEndToEnd, ASignalPowersThePcOffWithItsExitStatus) {
  const struct {
    const char* program;
    const char* shown;
    std::vector<std::string> keys;
    int signal_number;
    const char* status;
  } cases[] = {
      {"keys", "Key test", {}, SIGTERM, "exit=143"},
      {"keys", "Key test", {}, SIGQUIT, "exit=131"},
      {"keys", "Key test", {}, SIGHUP, "exit=129"},
      {"stuck", "A key gets me stuck.", {"x"}, SIGTERM, "exit=143"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.status);
    TmuxSession session = Start(c.program);
    ASSERT_TRUE(session.WaitForText(c.shown)) << session.ScreenText();
    ASSERT_EQ(session.PaneFormat("#{alternate_on}"), "1") << "the PC has the terminal";
    if (!c.keys.empty()) {
      session.SendKeys(c.keys);
      ASSERT_TRUE(Eventually([&] { return fs::exists(folder_ / "stuck"); }))
          << "into the host call";
    }
    const int pid = ShellChildPid(session);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, c.signal_number), 0);
    ASSERT_TRUE(session.WaitForText(c.status, 8000)) << session.ScreenText();
    ExpectTerminalRestored(session);
  }
}

// A program that DOS ended does not look like one that ended normally with code 0.
TEST_F(LauncherEndToEnd, AProgramDosEndedHasAFailingExitStatus) {
  const struct {
    std::string arguments;
    const char* prompt;
    std::vector<std::string> keys;
    const char* status;
  } cases[] = {
      {"--drive=A:a,ro abort", "Abort, Retry, Fail?", {"a"}, "exit=74"},
      {"break", "Press a key.", {"C-c"}, "exit=130"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    TmuxSession session = Start(c.arguments);
    ASSERT_TRUE(session.WaitForText(c.prompt)) << session.ScreenText();
    session.SendKeys(c.keys);
    ASSERT_TRUE(session.WaitForText(c.status)) << session.ScreenText();
  }
}

// A program that reaches an address without code stops the PC: the host sees EX_SOFTWARE (70) and
// a line that says what happened, after the terminal is given back.
TEST_F(LauncherEndToEnd, APcStoppedOnAFaultSaysSoWithItsOwnExitStatus) {
  TmuxSession session = Start("fault");
  ASSERT_TRUE(session.WaitForText("exit=70")) << session.ScreenText();
  EXPECT_NE(session.ScreenText().find("pc-fixture: the PC stopped: interrupt 66h: no code at"),
            std::string::npos)
      << session.ScreenText();
  ExpectTerminalRestored(session);
}

// --shell keeps the PC up with the command interpreter: this launcher's DOS prompt, or with
// --prompt=shell the user's own shell; EXIT leaves either.
TEST_F(LauncherEndToEnd, TheShellAfterTheProgramIsThePromptTheLauncherChooses) {
  {
    TmuxSession session = Start("--shell hello");
    ASSERT_TRUE(session.WaitForText("Hello from the PC.")) << session.ScreenText();
    ASSERT_TRUE(session.WaitForText("C:\\>")) << session.ScreenText();
    session.SendText("SET");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("COMSPEC=Z:\\COMMAND.COM")) << session.ScreenText();
    session.SendText("EXIT");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  }
  {
    TmuxSession session = Start("--shell --prompt=shell hello");
    ASSERT_TRUE(session.WaitForText("Hello from the PC.")) << session.ScreenText();
    session.SendText("echo hosted-$((6*7))");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("hosted-42")) << session.ScreenText();
    session.SendText("EXIT");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  }
}

TEST_F(LauncherEndToEnd, TheHeapOptionReachesThePrograms) {
  const struct {
    std::string arguments;
    const char* shown;
  } cases[] = {
      {"heap", "Heap: 1048576 bytes."},
      {"--heap=64K heap", "Heap: 65536 bytes."},
      {"--heap 2M heap", "Heap: 2097152 bytes."},
  };
  for (const auto& c : cases) {
    TmuxSession session = Start(c.arguments);
    ASSERT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
    EXPECT_NE(session.ScreenText().find(c.shown), std::string::npos) << session.ScreenText();
  }
}

// A printer command that never reads (a stalled spooler) neither freezes the PC nor outlives it.
TEST_F(LauncherEndToEnd, APrinterCommandThatDoesNotReadLeavesThePcRunning) {
  TmuxSession session = Start("\"--lpt1=pipe:echo \\$\\$ > printer.pid; exec sleep 30\" print");
  ASSERT_TRUE(session.WaitForText("exit=0", 10000)) << session.ScreenText();
  const std::string screen = session.ScreenText();
  EXPECT_NE(screen.find("Printed "), std::string::npos) << screen;
  EXPECT_EQ(screen.find("busy 0."), std::string::npos)
      << "the port was busy once the command stopped taking bytes";
  int pid = 0;
  ASSERT_TRUE(std::ifstream(folder_ / "printer.pid") >> pid) << screen;
  EXPECT_NE(::kill(pid, 0), 0) << "the command was stopped and waited for";
}

// Bad values are errors that name them, before the PC starts.
TEST_F(LauncherEndToEnd, ABadValueIsAnErrorNamingIt) {
  const struct {
    std::string arguments;
    const char* message;
  } cases[] = {
      {"--prefix-key=zzz keys", "pc-fixture: bad value for --prefix-key: 'zzz'"},
      {"--lpt1=pipe: keys", "pc-fixture: bad value for --lpt1: 'pipe:'"},
  };
  for (const auto& c : cases) {
    TmuxSession session = Start(c.arguments);
    ASSERT_TRUE(session.WaitForText("exit=2")) << session.ScreenText();
    EXPECT_NE(session.ScreenText().find(c.message), std::string::npos) << session.ScreenText();
  }
}

// Ctrl-] q asks in the front end's own line; n (or any key but y) goes back to
// the program with nothing typed, y powers the PC off as a hang-up does.
TEST_F(LauncherEndToEnd, ThePrefixKeyPowersThePcOffAfterAsking) {
  TmuxSession session = Start("keys");
  ASSERT_TRUE(session.WaitForText("Key test")) << session.ScreenText();
  for (const char* cancel : {"n", "Enter"}) {
    session.SendKeys({"C-]", "q"});
    ASSERT_TRUE(session.WaitForText("Power off the PC? (y/n)")) << session.ScreenText();
    session.SendKeys({cancel});
    ASSERT_TRUE(session.WaitForNoText("Power off the PC?")) << cancel << session.ScreenText();
  }
  session.SendKeys({"x"});
  ASSERT_TRUE(session.WaitForText("key 2D78")) << session.ScreenText();
  for (const char* answer : {"key 316E", "key 1C0D"})
    EXPECT_EQ(session.ScreenText().find(answer), std::string::npos) << "typed: " << answer;
  session.SendKeys({"C-]", "q"});
  ASSERT_TRUE(session.WaitForText("Power off the PC? (y/n)")) << session.ScreenText();
  session.SendKeys({"y"});
  ASSERT_TRUE(session.WaitForText("exit=129")) << session.ScreenText();
  ExpectTerminalRestored(session);
}

// A terminal that cannot place its cursor is refused, naming its TERM, before anything is drawn;
// one the terminfo database does not know is drawn for as an xterm.
TEST_F(LauncherEndToEnd, ATerminalWithoutCursorAddressingIsRefused) {
  // Terminals that terminfo knows without cursor addressing: a glass teletype, and a printer
  // (hardcopy), which the terminfo library itself refuses to set up.
  const fs::path terminfo = folder_ / "terminfo";
  std::ofstream(folder_ / "nocup.src")
      << "lumenary-nocup|a terminal that only prints,\n"
         "\tcols#80, bel=^G, cr=\\r, cud1=\\n,\n"
         "lumenary-printer|a line printer,\n"
         "\thc, os, cols#132, lines#66, bel=^G, cr=\\r, cud1=\\n, ff=^L,\n";
  int compiled = -1;
  const std::string tic_output =
      RunProgram({"tic", "-o", terminfo.string(), (folder_ / "nocup.src").string()}, &compiled);
  ASSERT_EQ(compiled, 0) << tic_output;
  const std::string known = "TERMINFO='" + terminfo.string() + "' TERM=";
  const struct {
    std::string setting;
    const char* message;
  } cases[] = {
      {"TERM=dumb", "pc-fixture: TERM=dumb: this terminal cannot move its cursor"},
      {"TERM=", "pc-fixture: TERM is not set: this terminal cannot move its cursor"},
      {"unset TERM;", "pc-fixture: TERM is not set"},
      {known + "lumenary-nocup", "pc-fixture: TERM=lumenary-nocup: this terminal cannot move"},
      {known + "lumenary-printer", "pc-fixture: TERM=lumenary-printer: this terminal cannot move"},
  };
  for (const auto& c : cases) {
    TmuxSession session({"sh", "-c",
                         "cd '" + folder_.string() + "' && " + c.setting + " '" + Fixture() +
                             "' keys >said.txt 2>&1; echo \"exit=$?\"; cat -v said.txt; sleep 600"},
                        {.environment = {"XDG_DATA_HOME=" + (folder_ / "data").string(),
                                         "XDG_STATE_HOME=" + (folder_ / "state").string()}});
    ASSERT_TRUE(session.WaitForText("exit=")) << c.setting << session.ScreenText();
    EXPECT_NE(session.ScreenText().find("exit=1"), std::string::npos)
        << c.setting << session.ScreenText();
    EXPECT_NE(session.ScreenText().find(c.message), std::string::npos)
        << c.setting << session.ScreenText();
    EXPECT_EQ(session.ScreenText().find("^["), std::string::npos)
        << "no escape sequences: " << session.ScreenText();
  }
  TmuxSession session({"sh", "-c",
                       "cd '" + folder_.string() + "' && TERMINFO='" + terminfo.string() +
                           "' TERM=lumenary-no-such-terminal '" + Fixture() +
                           "' keys; echo \"exit=$?\"; sleep 600"},
                      {.environment = {"XDG_DATA_HOME=" + (folder_ / "data").string(),
                                       "XDG_STATE_HOME=" + (folder_ / "state").string()}});
  EXPECT_TRUE(session.WaitForText("Key test")) << session.ScreenText();
}

}  // namespace
}  // namespace lumenary::e2e
