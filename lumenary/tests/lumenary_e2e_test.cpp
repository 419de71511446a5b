// lumenary in a real terminal: the issue's PC in tmux, with its user folders in a temporary folder.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lumenary/tests/menu_steps.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using lumenary::e2e::ChooseMenuItem;
using lumenary::e2e::GiveCallzoneItsDisk;
using lumenary::e2e::RunProgram;
using lumenary::e2e::TmuxSession;

fs::path BuiltExecutable(const char* name) {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / name;
}
std::string LumenaryExecutable() { return BuiltExecutable("lumenary").string(); }

class LumenaryEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    int status = -1;
    RunProgram({"tmux", "-V"}, &status);
    if (status != 0) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(fs::exists(LumenaryExecutable())) << LumenaryExecutable();
    folder_ = lumenary::testing::MakeTempFolder("lumenary_e2e");
  }
  void TearDown() override {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }

  // lumenary run by a shell that prints its exit status afterwards; the PC's hosted shell is sh.
  // `environment`: more NAME=value for it; `rows`: the terminal's height.
  TmuxSession Start(const std::string& arguments, std::vector<std::string> environment = {},
                    int rows = 25) const {
    for (std::string setting : {"XDG_DATA_HOME=" + (folder_ / "data").string(),
                                "XDG_STATE_HOME=" + (folder_ / "state").string(),
                                std::string("SHELL=/bin/sh"), "HOME=" + folder_.string()})
      environment.push_back(setting);
    return TmuxSession({"sh", "-c",
                        "cd '" + folder_.string() + "' && '" + LumenaryExecutable() + "' " +
                            arguments + "; echo \"exit=$?\"; sleep 600"},
                       {.rows = rows, .environment = environment});
  }

  static std::string Row(const TmuxSession& session, int row) {
    const std::vector<std::string> rows = session.Screen();
    return static_cast<int>(rows.size()) >= row ? rows[static_cast<size_t>(row - 1)] : "";
  }
  static std::string LastRow(const TmuxSession& session) { return Row(session, 25); }

  // Alt-N: the notepad's window over whatever runs, and Esc gives the screen back.
  static void PopUpNotepad(TmuxSession& session, const std::string& underneath) {
    session.SendKeys({"M-n"});
    ASSERT_TRUE(session.WaitForText("F1=Help")) << session.ScreenText();
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitForNoText("F1=Help")) << session.ScreenText();
    EXPECT_NE(session.ScreenText().find(underneath), std::string::npos) << session.ScreenText();
  }

  // In the installer's menu: Copy Single Program, Callzone, into a new C:\LMN12; it then asks for
  // disk 2 with one drive.
  static void CopyCallzoneToTheHardDisk(TmuxSession& session) {
    session.SendKeys({"Down", "Enter"});
    ASSERT_TRUE(session.WaitForText("Callzone Phone & Time")) << session.ScreenText();
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("C:\\LMN12")) << session.ScreenText();
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Make new path?")) << session.ScreenText();
    session.SendKeys({"y"});
  }

  fs::path folder_;
};

TEST(LumenaryStart, AMissingIssueIsReportedBeforeThePcStarts) {
  ASSERT_EQ(::setenv("LUMENARY_ISSUE", "/nonexistent/issue", 1), 0);
  int status = -1;
  const std::string output =
      RunProgram({"sh", "-c", "'" + LumenaryExecutable() + "' 2>&1"}, &status);
  ::unsetenv("LUMENARY_ISSUE");
  EXPECT_NE(status, 0);
  EXPECT_NE(output.find("no issue disk with MENU.EXE in /nonexistent/issue/DISK1"),
            std::string::npos)
      << output;
}

// One program of the issue started on its own under the shell knows the issue as the menu does:
// the installer's title and default destination carry the issue number.
TEST_F(LumenaryEndToEnd, AProgramStartedOnItsOwnHasTheIssueNumber) {
  TmuxSession session = Start("'A:\\INSTALL.EXE'");
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.WaitForText("Copy Single Program")) << session.ScreenText();
  EXPECT_NE(Row(session, 1).find("ISSUE 12"), std::string::npos) << Row(session, 1);
  session.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(session.WaitForText("Callzone")) << session.ScreenText();
  session.SendKeys({"Enter"});
  // The field's label is drawn before the offered path: wait for the path itself.
  ASSERT_TRUE(session.WaitForText("Path Name C:\\LMN12")) << session.ScreenText();
  EXPECT_NE(Row(session, 21).find("Path Name C:\\LMN12 "), std::string::npos) << Row(session, 21);
  session.SendKeys({"Escape", "Escape"});
  ASSERT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  EXPECT_EQ(session.ScreenText().find("Main Menu"), std::string::npos)
      << "no menu comes back: " << session.ScreenText();
}

// The viewer started on its own under the shell: the menu's title for the whole Noticeboard, and
// at its end the terminal is left clear, not with the screen it leaves for a menu.
TEST_F(LumenaryEndToEnd, TheViewerStartedOnItsOwnEndsAsOnItsOwn) {
  TmuxSession session = Start("viewer NOTICE.TXT");
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.WaitForText("THE NOTICEBOARD")) << session.ScreenText();
  // The title bar is drawn after the first page.
  EXPECT_TRUE(session.WaitForTextOnRow(3, "  Noticeboard ")) << Row(session, 4);
  EXPECT_NE(Row(session, 1).find("ISSUE 12"), std::string::npos) << Row(session, 1);
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  EXPECT_EQ(session.ScreenText().find("going back to menu"), std::string::npos)
      << session.ScreenText();
  EXPECT_EQ(session.ScreenText().find("LUMENARY"), std::string::npos) << session.ScreenText();
}

// A file the viewer cannot show, started on its own: as the viewer's own executable ends, with a
// line after the PC that names the file and the fault, a failing status, and nothing on the
// terminal that speaks of a menu.
TEST_F(LumenaryEndToEnd, TheViewerOnItsOwnSaysWhatIsWrongWithItsFile) {
  std::ofstream(folder_ / "empty.txt").close();
  fs::create_directory(folder_ / "folder");
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"viewer NOSUCH.TXT", "lumenary: NOSUCH.TXT: no such file"},
      {"viewer ./empty.txt", "lumenary: ./empty.txt: the file is empty"},
      {"Viewer.exe ./folder", "lumenary: ./folder: is a folder, not a file"},
      {"viewer", "lumenary: viewer: no file given"},
  };
  for (const auto& c : cases) {
    TmuxSession session = Start(c.arguments);
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.WaitForText("exit=66")) << c.arguments << "\n" << session.ScreenText();
    const std::string screen = session.ScreenText();
    EXPECT_NE(screen.find(c.message), std::string::npos) << c.arguments << "\n" << screen;
    for (const char* leftover : {"menu", "No matching files found", "LUMENARY"})
      EXPECT_EQ(screen.find(leftover), std::string::npos) << c.arguments << "\n" << screen;
  }
}

// The disk command answers on the last row for a moment and leaves the picture underneath alone.
TEST_F(LumenaryEndToEnd, TheDiskCommandSaysWhatIsInTheDriveForAMoment) {
  TmuxSession session = Start("'Z:\\COMMAND.COM'");
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.WaitForText("A:\\>")) << session.ScreenText();
  session.SendText("VER");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Lumenary DOS Version 5.00")) << session.ScreenText();

  session.SendKeys({"C-]", "d", "2"});
  ASSERT_TRUE(session.WaitForText("Disk 2 is in drive A:")) << session.ScreenText();
  EXPECT_EQ(LastRow(session), " Disk 2 is in drive A:");
  EXPECT_NE(session.ScreenText().find("Lumenary DOS Version 5.00"), std::string::npos);
  EXPECT_TRUE(session.WaitForNoText("Disk 2 is in drive A:", 6000)) << "the notice goes again";

  // One drive: B: is not there; the keys after the prefix typed nothing into the shell.
  session.SendKeys({"C-]", "d", "b", "1"});
  ASSERT_TRUE(session.WaitForText("This PC has no drive B:")) << session.ScreenText();
  EXPECT_EQ(session.ScreenText().find("db1"), std::string::npos) << session.ScreenText();

  session.SendText("EXIT");
  session.SendKeys({"Enter"});
  EXPECT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
}

// While the PC waits for a disk, the front end's own line says how to change it, with the prefix
// key as set, where it hides nothing of the request: over the menu's title row (the menu asks on
// its bottom row), or below the picture in a taller terminal. The change ends it, and the picture
// is whole again.
TEST_F(LumenaryEndToEnd, WhileThePcWaitsForADiskTheFrontEndSaysHowToChangeIt) {
  const std::string hint =
      " To change the disk in A: press Ctrl-], d and the disk's number (1 or 2)";
  {
    TmuxSession session = Start("");
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.WaitForText("Issue 12")) << session.ScreenText();
    const std::string title = Row(session, 1);
    ASSERT_TRUE(ChooseMenuItem(session, "Telephone codes and the time")) << session.ScreenText();
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText(hint)) << session.ScreenText();
    EXPECT_EQ(Row(session, 1), hint) << session.ScreenText();
    EXPECT_NE(LastRow(session).find("Put the disk with CALLZONE.EXE in drive A:"),
              std::string::npos)
        << session.ScreenText();
    session.SendKeys({"C-]", "d", "2"});
    ASSERT_TRUE(session.WaitForText("Disk 2 is in drive A:")) << session.ScreenText();
    EXPECT_EQ(session.ScreenText().find(hint), std::string::npos) << session.ScreenText();
    ASSERT_TRUE(session.WaitForNoText("Disk 2 is in drive A:", 6000)) << session.ScreenText();
    EXPECT_EQ(Row(session, 1), title) << "the menu's title row is back";
    session.SendKeys({"Space"});
    ASSERT_TRUE(session.WaitForText("Press a key to continue.")) << session.ScreenText();
  }
  {
    TmuxSession session = Start("installer", {"LUMENARY_PREFIX_KEY=^A"}, 26);
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.WaitForText("Copy Single Program")) << session.ScreenText();
    const std::string title = Row(session, 1);
    ASSERT_NO_FATAL_FAILURE(CopyCallzoneToTheHardDisk(session));
    const std::string hint_a =
        " To change the disk in A: press Ctrl-A, d and the disk's number (1 or 2)";
    ASSERT_TRUE(session.WaitForText(hint_a)) << session.ScreenText();
    EXPECT_EQ(Row(session, 26), hint_a);
    EXPECT_NE(session.ScreenText().find("Put Disk #2 in drive"), std::string::npos);
    EXPECT_EQ(Row(session, 1), title);
    session.SendKeys({"C-a", "d", "2"});
    ASSERT_TRUE(session.WaitForText("Disk 2 is in drive A:")) << session.ScreenText();
    EXPECT_EQ(Row(session, 26), " Disk 2 is in drive A:");
    session.SendKeys({"Space"});
    ASSERT_TRUE(session.WaitForText("Put Disk #1 in drive.")) << session.ScreenText();
    session.SendKeys({"C-a", "d", "1"});
    ASSERT_TRUE(session.WaitForText("Disk 1 is in drive A:")) << session.ScreenText();
    session.SendKeys({"Space"});
    ASSERT_TRUE(session.WaitForNoText("Put Disk #")) << session.ScreenText();
    ASSERT_TRUE(session.WaitForNoText("Disk 1 is in drive A:", 6000)) << session.ScreenText();
    EXPECT_EQ(Row(session, 26), "") << "nothing is left below the picture";
    EXPECT_EQ(session.ScreenText().find("To change the disk"), std::string::npos);
  }
}

// The issue as a user of 1992 had it: an article read, the notepad started from the menu and
// popped up over it, the installer, callzone and the viewer, a program copied from the second disk
// to the hard disk and started from there, and out again.
TEST_F(LumenaryEndToEnd, TheWholeIssueFromTheMenu) {
  TmuxSession session = Start("");
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.WaitForText("Issue 12")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForText("Who answers, and what time is it there?"))
      << session.ScreenText();

  // An article: the first item, read in the viewer, a page on, and left with Esc.
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("CALLZONE: WHO ANSWERS, AND WHAT TIME IS IT THERE?"))
      << session.ScreenText();
  EXPECT_NE(Row(session, 1).find("ISSUE 12"), std::string::npos) << session.ScreenText();
  session.SendKeys({"PgDn"});
  ASSERT_TRUE(session.WaitForNoText("CALLZONE: WHO ANSWERS")) << session.ScreenText();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Lumenary  the magazine on disk")) << session.ScreenText();

  // The notepad, installed from the menu and popped up over it.
  ASSERT_TRUE(ChooseMenuItem(session, "A notepad that stays in memory")) << session.ScreenText();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("stays in memory. Press any key for the menu."))
      << session.ScreenText();
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitForText("Lumenary  the magazine on disk")) << session.ScreenText();
  PopUpNotepad(session, "A notepad that stays in memory");

  // The installer copies Callzone from disk 2 to C:\LMN12; the disks change by the prefix key.
  ASSERT_TRUE(ChooseMenuItem(session, "Copy the issue's programs to your hard disk"))
      << session.ScreenText();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Copy Single Program")) << session.ScreenText();
  PopUpNotepad(session, "Copy Single Program");
  ASSERT_NO_FATAL_FAILURE(CopyCallzoneToTheHardDisk(session));
  ASSERT_TRUE(session.WaitForText("Put Disk #2 in drive")) << session.ScreenText();
  session.SendKeys({"C-]", "d", "2"});
  ASSERT_TRUE(session.WaitForText("Disk 2 is in drive A:")) << session.ScreenText();
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitForText("Put Disk #1 in drive.")) << session.ScreenText();
  session.SendKeys({"C-]", "d", "1"});
  ASSERT_TRUE(session.WaitForText("Disk 1 is in drive A:")) << session.ScreenText();
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitForNoText("Put Disk #")) << session.ScreenText();
  const fs::path installed = folder_ / "data" / "lumenary" / "c" / "LMN12";
  for (const char* file : {"CALLZONE.EXE", "AREACOD1.DAT", "STATCOD1.DAT", "COUNCODE.DAT",
                           "TIMEZONE.CFG", "CALLZONE.HLP", "UT_TIME.HLP"}) {
    EXPECT_TRUE(fs::exists(installed / file)) << file;
  }
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Lumenary  the magazine on disk")) << session.ScreenText();

  // The DOS prompt, in the menu's drive and directory: the issue disk, a Noticeboard read from
  // it, then the installed Callzone started by name from its folder on C: (a zone of its own, as
  // if set in that copy, shows it is that copy), and EXIT back to the menu.
  std::ofstream(installed / "TIMEZONE.CFG", std::ios::binary) << "11,\" Pacific     \",8\r\n";
  ASSERT_TRUE(ChooseMenuItem(session, "The PC's DOS prompt")) << session.ScreenText();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Type EXIT to leave, HOST for your own shell"))
      << session.ScreenText();
  ASSERT_TRUE(session.WaitForText("A:\\>")) << session.ScreenText();
  auto type_line = [&session](const std::string& line) {
    session.SendText(line);
    session.SendKeys({"Enter"});
  };
  type_line("A:");
  type_line("DIR");
  ASSERT_TRUE(session.WaitForText("bytes free")) << session.ScreenText();
  EXPECT_NE(session.ScreenText().find(" Directory of A:\\"), std::string::npos)
      << session.ScreenText();
  EXPECT_NE(session.ScreenText().find("NOTICE   TXT"), std::string::npos) << session.ScreenText();
  type_line("VIEWER NOTICE.TXT");
  ASSERT_TRUE(session.WaitForText("THE NOTICEBOARD")) << session.ScreenText();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForNoText("THE NOTICEBOARD")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForText("A:\\>")) << session.ScreenText();
  type_line("C:");
  type_line("CD \\LMN12");
  ASSERT_TRUE(session.WaitForText("C:\\LMN12>")) << session.ScreenText();
  type_line("CALLZONE");
  ASSERT_TRUE(session.WaitForText("Press a key to continue.", 10000)) << session.ScreenText();
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitForText("Press the Letter to make selection")) << session.ScreenText();
  // The clock line comes after the menu's line; a busy machine may show one before the other.
  EXPECT_TRUE(session.WaitForText("Pacific Time")) << "the installed TIMEZONE.CFG\n"
                                                   << session.ScreenText();
  PopUpNotepad(session, "Press the Letter to make selection");
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForNoText("Press the Letter to make selection")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForText("C:\\LMN12>")) << session.ScreenText();
  type_line("EXIT");
  ASSERT_TRUE(session.WaitForText("Lumenary  the magazine on disk")) << session.ScreenText();

  // The notepad over the viewer too.
  ASSERT_TRUE(ChooseMenuItem(session, "The viewer's keys, search, markers and printing"))
      << session.ScreenText();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("READING THIS ISSUE: THE VIEWER")) << session.ScreenText();
  PopUpNotepad(session, "READING THIS ISSUE: THE VIEWER");
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Lumenary  the magazine on disk")) << session.ScreenText();

  // Esc asks before leaving; the terminal is then as it was.
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Leave the Lumenary menu?")) << session.ScreenText();
  session.SendKeys({"y"});
  ASSERT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
  EXPECT_EQ(session.PaneFormat("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "000");
  EXPECT_EQ(session.PaneFormat("#{cursor_flag}"), "1");
}

// Callzone is on disk 2: with one drive the menu asks for that disk and, for the viewer
// afterwards, for disk 1 again; with two drives it starts Callzone from B: without asking.
TEST_F(LumenaryEndToEnd, ProgramsOnDiskTwoFromTheMenu) {
  {
    TmuxSession session = Start("");
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.WaitForText("Issue 12")) << session.ScreenText();
    ASSERT_TRUE(ChooseMenuItem(session, "Telephone codes and the time")) << session.ScreenText();
    session.SendKeys({"Enter"});
    ASSERT_NO_FATAL_FAILURE(GiveCallzoneItsDisk(session));
    // Shell to DOS: the DOS prompt where Callzone runs, on disk 2 in the drive, which stays
    // write-protected; EXIT comes back to the utilities.
    session.SendKeys({"u"});
    ASSERT_TRUE(session.WaitForText("Shell to DOS")) << session.ScreenText();
    session.SendKeys({"s"});
    ASSERT_TRUE(session.WaitForText("Type the word EXIT to return to RIZODIVEZ."))
        << session.ScreenText();
    ASSERT_TRUE(session.WaitForText("A:\\>")) << session.ScreenText();
    session.SendText("DIR");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("bytes free")) << session.ScreenText();
    EXPECT_NE(session.ScreenText().find("CALLZONE EXE"), std::string::npos) << session.ScreenText();
    session.SendText("MD NEW");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Abort, Retry, Fail?")) << session.ScreenText();
    session.SendKeys({"f"});
    ASSERT_TRUE(session.WaitForText("Unable to create directory")) << session.ScreenText();
    session.SendText("EXIT");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Shell to DOS")) << session.ScreenText();
    const fs::path disk_two =
        BuiltExecutable("lumenary").parent_path().parent_path() / "issue" / "DISK2";
    ASSERT_TRUE(fs::exists(disk_two / "CALLZONE.EXE")) << disk_two;
    EXPECT_FALSE(fs::exists(disk_two / "NEW")) << "the write-protected disk is left alone";
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitForText("Press the Letter to make selection")) << session.ScreenText();
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitForText("Lumenary  the magazine on disk")) << session.ScreenText();
    ASSERT_TRUE(ChooseMenuItem(session, "Who answers, and what time is it there?"))
        << session.ScreenText();
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Put the disk with VIEWER.EXE in drive A:"))
        << session.ScreenText();
    session.SendKeys({"C-]", "d", "1"});
    ASSERT_TRUE(session.WaitForText("Disk 1 is in drive A:")) << session.ScreenText();
    session.SendKeys({"Space"});
    ASSERT_TRUE(session.WaitForText("CALLZONE: WHO ANSWERS")) << session.ScreenText();
  }
  {
    TmuxSession session = Start("--floppies=2");
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.WaitForText("Issue 12")) << session.ScreenText();
    ASSERT_TRUE(ChooseMenuItem(session, "Telephone codes and the time")) << session.ScreenText();
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Press a key to continue.")) << session.ScreenText();
    EXPECT_EQ(session.ScreenText().find("Put the disk"), std::string::npos);
    session.SendKeys({"Space"});
    ASSERT_TRUE(session.WaitForText("Press the Letter to make selection"))
        << "its tables found on B: " << session.ScreenText();
  }
}

// A program named as on a Linux command line is found on the issue's disks (asked for with one
// drive) and runs in its own folder, where its tables are; an unknown name lists the names.
TEST_F(LumenaryEndToEnd, AProgramStartedByItsName) {
  {
    TmuxSession session = Start("Callzone");
    ASSERT_TRUE(session.started());
    ASSERT_NO_FATAL_FAILURE(GiveCallzoneItsDisk(session));
    session.SendKeys({"Escape"});
    EXPECT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  }
  {
    TmuxSession session = Start("viewer notice.txt");
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.WaitForText("THE NOTICEBOARD")) << session.ScreenText();
    // The reader's text prompts are on in the issue, as its article teaches them.
    session.SendKeys({"C-q", "f"});
    ASSERT_TRUE(session.WaitForText("Search for:")) << session.ScreenText();
    session.SendText("swap");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Options:")) << session.ScreenText();
    session.SendText("u");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForNoText("Options:")) << session.ScreenText();
    session.SendKeys({"Escape"});
    EXPECT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  }
  {
    TmuxSession session = Start("nosuch");
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.WaitForText("exit=127")) << session.ScreenText();
    EXPECT_NE(session.ScreenText().find("no program nosuch; its programs: INSTALL.EXE (installer)"),
              std::string::npos)
        << session.ScreenText();
  }
}

}  // namespace
