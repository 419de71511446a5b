// quickjot in a real terminal: installed from Linux with a temporary save folder, a command run in
// the hosted shell, Alt-N, a note typed and saved with F3, Esc back to the shell, the file read;
// a second quickjot started in the hosted shell finding the resident copy; F10 at the hosted
// shell's prompt taking the notepad out of memory again; and a note kept when the terminal closes.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/terminal_checks.h"
#include "tests/e2e/tmux_session.h"

namespace quickjot {
namespace {

namespace fs = std::filesystem;
using lumenary::e2e::RunProgram;
using lumenary::e2e::TmuxSession;

std::string QuickjotExecutable() {
  return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "quickjot")
      .string();
}

// A fresh folder for one test, holding the notepad's save folder (notes) and its program folder.
fs::path FreshRoot(const std::string& name) {
  fs::path root = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "notes");
  fs::create_directories(root / "program");
  return root;
}

// The pane's shell runs quickjot on the root's folders and prints its exit status when it ends.
std::vector<std::string> QuickjotInShell(const fs::path& root) {
  return {"sh", "-c",
          "'" + QuickjotExecutable() + "' --folder='" + (root / "program").string() + "' '" +
              (root / "notes").string() + "'; echo \"exit=$?\"; sleep 600"};
}

TmuxSession::Options HostedShellOptions(const fs::path& root) {
  TmuxSession::Options options;
  options.environment = {"SHELL=/bin/sh", "PS1=in-pc$ ", "HOME=" + root.string()};
  return options;
}

TEST(QuickjotEndToEnd, NoteTypedOverTheHostedShellIsSavedAndTheShellComesBack) {
  int status = -1;
  RunProgram({"tmux", "-V"}, &status);
  if (status != 0) GTEST_SKIP() << "tmux is not installed";
  ASSERT_TRUE(fs::exists(QuickjotExecutable())) << QuickjotExecutable();

  fs::path root = fs::temp_directory_path() / ("quickjot-e2e-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::path notes = root / "notes";
  fs::create_directories(notes);
  fs::create_directories(root / "program");

  TmuxSession::Options options;
  options.environment = {"SHELL=/bin/sh", "PS1=in-pc$ ", "HOME=" + root.string()};
  TmuxSession session({"sh", "-c",
                       "'" + QuickjotExecutable() + "' --folder='" + (root / "program").string() +
                           "' '" + notes.string() + "'; echo \"exit=$?\"; sleep 600"},
                      options);
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.WaitForText("Quickjot is now active.")) << session.ScreenText();
  session.SendText("echo shell-$((20+22))");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("shell-42")) << session.ScreenText();

  session.SendKeys({"M-n"});
  ASSERT_TRUE(session.WaitForText("F1=Help  F3=Save  F4=Retrieve  F5=Print  F10=Unload  ESC=Quit"))
      << session.ScreenText();
  // A few keys at a time, as typed: a whole line at once would overrun the 15-key BIOS buffer.
  std::string typed;
  for (std::string piece : {"Call ", "the p", "rinte", "r man"}) {
    session.SendText(piece);
    typed += piece;
    ASSERT_TRUE(session.WaitForText(typed)) << session.ScreenText();
  }
  session.SendKeys({"F3"});
  ASSERT_TRUE(session.WaitForText("Type description of your note.")) << session.ScreenText();
  session.SendText("printer");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForNoText("Type description of your note.")) << session.ScreenText();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForNoText("F1=Help")) << session.ScreenText();
  EXPECT_NE(session.ScreenText().find("shell-42"), std::string::npos)
      << "the shell's screen is back";

  std::ifstream in(notes / "QJ1.NOT", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string expected = "printer\r\nCall the printer man\r\n";
  for (int i = 0; i < 39; ++i) expected += "\r\n";
  EXPECT_EQ(bytes.str(), expected);

  session.SendText("exit");
  session.SendKeys({"Enter"});
  EXPECT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  fs::remove_all(root);
}

}  // namespace
}  // namespace quickjot

namespace quickjot {
namespace {

TEST(QuickjotEndToEnd, SecondQuickjotInTheHostedShellFindsTheResidentCopyAndF10ThenUnloads) {
  int status = -1;
  lumenary::e2e::RunProgram({"tmux", "-V"}, &status);
  if (status != 0) GTEST_SKIP() << "tmux is not installed";
  ASSERT_TRUE(fs::exists(QuickjotExecutable())) << QuickjotExecutable();

  const fs::path root = FreshRoot("quickjot-e2e-unload");
  lumenary::e2e::TmuxSession session(QuickjotInShell(root), HostedShellOptions(root));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.WaitForText("Quickjot is now active.")) << session.ScreenText();
  session.SendText("echo shell-$((20+22))");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("shell-42")) << session.ScreenText();

  // A PC of its own inside the hosted shell: its installation query reaches the resident copy.
  session.SendText("clear; '" + QuickjotExecutable() + "' --folder='" + (root / "inner").string() +
                   "' '" + (root / "notes").string() + "'; echo inner=$?");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("inner=1")) << session.ScreenText();
  EXPECT_NE(session.ScreenText().find("Quickjot is already active."), std::string::npos)
      << session.ScreenText();
  EXPECT_EQ(session.ScreenText().find("Quickjot is now active."), std::string::npos)
      << session.ScreenText();

  session.SendKeys({"M-n"});
  ASSERT_TRUE(session.WaitForText("F10=Unload")) << session.ScreenText();
  session.SendKeys({"F10"});
  ASSERT_TRUE(session.WaitForText("Terminate Quickjot?  (Y/N)")) << session.ScreenText();
  session.SendText("y");
  ASSERT_TRUE(session.WaitForNoText("F10=Unload")) << session.ScreenText();
  EXPECT_EQ(session.ScreenText().find("Unable to terminate Quickjot."), std::string::npos);

  // Alt-N now reaches the shell: as Esc n, read into a line and shown by od. The keys go only
  // once the command runs (its first echo is out): typed while the shell still edits its line,
  // the terminal is raw and the Enter would reach `read` as a CR that ends no line.
  session.SendText("echo read-$((40+2)); read -r line; printf '%s' \"$line\" | od -An -c");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("read-42")) << session.ScreenText();
  session.SendKeys({"M-n"});
  session.SendKeys({"Enter"});
  EXPECT_TRUE(session.WaitForText("033   n")) << session.ScreenText();
  EXPECT_EQ(session.ScreenText().find("F10=Unload"), std::string::npos) << "no notepad came up";

  session.SendText("exit");
  session.SendKeys({"Enter"});
  EXPECT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  fs::remove_all(root);
}

}  // namespace
}  // namespace quickjot

namespace quickjot {
namespace {

// A terminal that closes reports its hang-up more than once: the terminal's own SIGHUP and the
// shell's passing it on to its jobs come a moment apart. The note being written, here with its
// description half typed in the save dialog, must still be kept.
TEST(QuickjotEndToEnd, AHangUpReportedTwiceStillKeepsTheNoteBeingWritten) {
  int status = -1;
  lumenary::e2e::RunProgram({"tmux", "-V"}, &status);
  if (status != 0) GTEST_SKIP() << "tmux is not installed";
  ASSERT_TRUE(fs::exists(QuickjotExecutable())) << QuickjotExecutable();

  const fs::path root = FreshRoot("quickjot-e2e-hangup");
  lumenary::e2e::TmuxSession session(QuickjotInShell(root), HostedShellOptions(root));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.WaitForText("Quickjot is now active.")) << session.ScreenText();
  session.SendKeys({"M-n"});
  ASSERT_TRUE(session.WaitForText("F10=Unload")) << session.ScreenText();
  session.SendText("unsaved");
  ASSERT_TRUE(session.WaitForText("unsaved")) << session.ScreenText();
  session.SendKeys({"F3"});
  ASSERT_TRUE(session.WaitForText("Type description of your note.")) << session.ScreenText();
  session.SendText("half");
  ASSERT_TRUE(session.WaitForText("half")) << session.ScreenText();

  const int pid = lumenary::e2e::ShellChildPid(session);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGHUP), 0);
  usleep(1000);  // the second report comes once the first is being handled
  ::kill(pid, SIGHUP);
  ASSERT_TRUE(session.WaitForText("exit=129", 8000)) << session.ScreenText();

  std::ifstream in(root / "notes" / "QJ1.NOT", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str().substr(0, 26), "Recovered: half\r\nunsaved\r\n");
  fs::remove_all(root);
}

}  // namespace
}  // namespace quickjot
