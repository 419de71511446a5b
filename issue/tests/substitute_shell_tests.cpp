// The substitute shell: MENU.EXE with a program on its command line starts it with the settings
// of its switches, serves the blocks while it runs, and leaves vector 60h as it found it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <stdlib.h>

#include "issue/issue_shell_program.h"
#include "issue/shell_options.h"
#include "issue/tests/probe_program.h"
#include "platform/dos/dos_calls.h"
#include "platform/pc/headless_pc.h"
#include "shared/shell_blocks.h"
#include "tests/support/temp_folder.h"

namespace issue {
namespace {

namespace fs = std::filesystem;
using testing::ProbeView;

// The switches are read up to the first word without a slash, which is the program; what follows
// it is the program's own, even if it looks like a switch, as /X does here.
TEST(ShellOptions, SwitchesThenTheProgramAndItsCommandLine) {
  struct Case {
    const char* tail;
    uint8_t issue, drive_mode, disk_swap;
    const char* title;
    const char* program;
    const char* program_tail;
  };
  // Switch letters may be in either case and the colon may be left out, so /S1 gives 1 and /i255
  // gives 255. A tab separates words as a blank does. The two blanks after VIEWER.EXE come out as
  // the single one that begins the program's command line, and quotes are taken off a title but
  // kept in that command line.
  const Case cases[] = {
      {"", 0, 0, 0, "", "", ""},
      {" A:\\VIEWER.EXE CARS.TXT", 0, 0, 0, "", "A:\\VIEWER.EXE", " CARS.TXT"},
      {" /I:7 /d:2 /S1 INSTALL.EXE", 7, 2, 1, "", "INSTALL.EXE", ""},
      {" /T:\"Cars of 1992\" /i255 VIEWER.EXE  NOTICE.TXT /X \"q\"", 255, 0, 0, "Cars of 1992",
       "VIEWER.EXE", " NOTICE.TXT /X \"q\""},
      {"\t/T:Cars\tVIEWER.EXE", 0, 0, 0, "Cars", "VIEWER.EXE", ""},
      {" /T:\"\" /I:3", 3, 0, 0, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    ShellOptionsResult parsed = ParseShellOptions(c.tail);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.settings.issue_number, c.issue);
    EXPECT_EQ(parsed.options.settings.drive_mode, c.drive_mode);
    EXPECT_EQ(parsed.options.settings.disk_swap, c.disk_swap);
    EXPECT_EQ(parsed.options.item_title, c.title);
    EXPECT_EQ(parsed.options.program, c.program);
    EXPECT_EQ(parsed.options.program_tail, c.program_tail);
  }
  // The settings hold 0 when no issue is given, so the optional is what tells a missing /I from a
  // given one.
  EXPECT_TRUE(ParseShellOptions(" /I:7").options.issue_number.has_value());
  EXPECT_FALSE(ParseShellOptions(" X.EXE").options.issue_number.has_value());
  // 256 is the first value too big for a byte; 255 passes above. An open quote swallows the rest
  // of the line, so its message repeats the program name as well.
  const std::pair<const char*, const char*> bad[] = {
      {" /I:256 X.EXE", "bad value in /I:256"},
      {" /I:seven X.EXE", "bad value in /I:seven"},
      {" /D: X.EXE", "bad value in /D:"},
      {" /Q:1 X.EXE", "unknown switch /Q:1"},
      {" /T:\"open X.EXE", "missing closing quote in /T:\"open X.EXE"},
      {" /", "unknown switch /"},
  };
  for (auto [tail, error] : bad) EXPECT_EQ(ParseShellOptions(tail).error, error) << tail;
}

// ShellSwitches writes what ParseShellOptions reads, and the two must stay in step. Its second
// argument is the number of drives: 2 comes back as drive mode 2 without disk swapping, 1 as drive
// mode 0 with disk swapping on.
TEST(ShellOptions, TheLaunchersSwitchesReadBackAsTheDriveSetUp) {
  ShellOptionsResult two = ParseShellOptions(ShellSwitches(12, 2) + " A:\\INSTALL.EXE");
  ASSERT_EQ(two.error, "");
  EXPECT_EQ(two.options.issue_number, 12);
  EXPECT_EQ(two.options.settings.drive_mode, 2);
  EXPECT_EQ(two.options.settings.disk_swap, 0);
  EXPECT_EQ(two.options.program, "A:\\INSTALL.EXE");
  ShellOptionsResult one = ParseShellOptions(ShellSwitches(12, 1));
  ASSERT_EQ(one.error, "");
  EXPECT_EQ(one.options.issue_number, 12);
  EXPECT_EQ(one.options.settings.drive_mode, 0);
  EXPECT_EQ(one.options.settings.disk_swap, 1);
}

// Each test adds its programs, files and drives first and then calls Boot, which builds the PC
// from the table and the configuration as they stand at that moment.
class SubstituteShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive_a = lumenary::testing::MakeTempFolder("issue_shell_tests");
    // The files need only exist under the right names: what runs is the program that the table
    // holds for that name, not the two bytes written here.
    for (const char* name : {"MENU.EXE", "PROBE.EXE"}) std::ofstream(drive_a / name) << "MZ";
    AddIssueShell(programs);
    config.pc.dos.drives = {{'A', drive_a, true}};
    config.pc.dos.current_drive = 'A';
  }
  void TearDown() override {
    // The PC goes first, because its drive A: is the folder that is deleted next.
    pc.reset();
    fs::remove_all(drive_a);
  }
  // Replaces an earlier PC, so a test that loops over cases gets a fresh machine for each one. The
  // views are not emptied here.
  void Boot() { pc = std::make_unique<pc::HeadlessPc>(programs, config); }

  fs::path drive_a;
  pc::dos::ProgramTable programs;
  pc::HeadlessPcConfig config;
  std::unique_ptr<pc::HeadlessPc> pc;
  std::vector<ProbeView> views;
};

TEST_F(SubstituteShellTest, StartsTheProgramWithItsSettingsAndGivesBackItsExitCode) {
  testing::AddProbe(programs, "PROBE.EXE", views, {.exit_code = 42});
  Boot();
  // Read after the boot and before the shell starts, as the shell takes the vector over while it
  // runs.
  const pc::FarPtr before = pc->machine().GetVector(shared::kShellVector);
  // The four switches stay with the shell, and PROBE.EXE is found on the current drive as
  // A:\PROBE.EXE. The rest reaches it with the two blanks before "two" intact.
  pc->Start("A:\\MENU.EXE", " /I:7 /D:2 /S:1 /T:\"Cars of 1992\" PROBE.EXE NOTICE.TXT  two");
  ASSERT_TRUE(pc->finished());
  EXPECT_EQ(pc->exit_code(), 42);
  ASSERT_EQ(views.size(), 1u);
  EXPECT_TRUE(views[0].linked);
  EXPECT_EQ(views[0].issue_number, 7);
  EXPECT_EQ(views[0].drive_mode, 2);
  EXPECT_TRUE(views[0].disk_swap);
  EXPECT_EQ(views[0].item_title, "Cars of 1992");
  EXPECT_EQ(views[0].command_tail, " NOTICE.TXT  two");
  EXPECT_EQ(views[0].program_path, "A:\\PROBE.EXE");
  EXPECT_EQ(pc->machine().GetVector(shared::kShellVector), before) << "vector 60h is put back";
}

// Without /T: a program gets the title the menu gives the item that starts it so, else the first
// word of its command line (a file's name).
TEST_F(SubstituteShellTest, WithoutATitleTheProgramGetsTheMenusTitleForIt) {
  std::ofstream(drive_a / "MENU.TXT", std::ios::binary)
      << "issue 7\r\ngroup Articles\r\narticle CARS.TXT | Cars of 1992 | Motor shows\r\n"
         "group Noticeboard\r\nnotice Noticeboard | The whole board | Every notice\r\n"
         "notice Cars | Cars for sale | Cars bought and sold\r\n";
  std::ofstream(drive_a / "VIEWER.EXE") << "MZ";
  testing::AddProbe(programs, "VIEWER.EXE", views);
  // NOTICE.TXT gets the title of the whole board, not that of the Cars notices. The article is
  // found although the name is in small letters with a blank behind it. OTHER.TXT is in no item,
  // so its own name serves, without the /X; PROBE.EXE has no command line to take a word from, so
  // its title is empty. A title given with /T: beats the menu's.
  const std::pair<const char*, const char*> cases[] = {
      {" VIEWER.EXE NOTICE.TXT", "Noticeboard"},  {" A:\\VIEWER.EXE cars.txt ", "Cars of 1992"},
      {" VIEWER.EXE OTHER.TXT /X", "OTHER.TXT"},  {" PROBE.EXE", ""},
      {" /T:Mine VIEWER.EXE NOTICE.TXT", "Mine"},
  };
  testing::AddProbe(programs, "PROBE.EXE", views);
  for (auto [tail, title] : cases) {
    SCOPED_TRACE(tail);
    // The probes of all cases append to the same vector, and the check below expects just this
    // run's view.
    views.clear();
    Boot();
    pc->Start("A:\\MENU.EXE", tail);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].item_title, title);
  }
}

// A program given alone starts as the menu starts it: with no command line, its program item's
// own (the notepad's save folder); one given wins, and a reader's file is never taken from an
// article. A program that stays resident is followed by the menu's DOS prompt, where it can be
// popped up; EXIT there ends the PC with the prompt's code.
TEST_F(SubstituteShellTest, AProgramAloneStartsAsFromTheMenuAndOneThatStaysIsFollowedByThePrompt) {
  std::ofstream(drive_a / "MENU.TXT", std::ios::binary)
      << "issue 7\r\ngroup Articles\r\narticle CARS.TXT | Cars of 1992 | Motor shows\r\n"
         "group Programs\r\nprogram NOTEPAD.EXE C:\\ | Notepad | Stays in memory\r\n"
         "program PROBE.EXE /X one | The probe | Ends\r\n"
         "program A:\\COMMAND.COM /E | DOS prompt | EXIT comes back\r\n";
  for (const char* name : {"NOTEPAD.EXE", "VIEWER.EXE", "COMMAND.COM"})
    std::ofstream(drive_a / name) << "MZ";
  // The body makes this probe stay in memory; 0x0200 is the same number of paragraphs as the probe
  // asks for in MemoryParagraphs.
  testing::AddProbe(programs, "NOTEPAD.EXE", views, {.body = [](pc::dos::ProcessContext& context) {
                      pc::dos::KeepResident(context, 0, 0x0200);
                    }});
  testing::AddProbe(programs, "PROBE.EXE", views, {.exit_code = 4});
  testing::AddProbe(programs, "VIEWER.EXE", views);
  testing::AddProbe(programs, "COMMAND.COM", views, {.exit_code = 9});
  const struct {
    const char* tail;
    std::vector<std::string> ran;  // each program's path and command line, in order
    int exit_code;
  } cases[] = {
      {" notepad.exe", {"A:\\NOTEPAD.EXE C:\\", "A:\\COMMAND.COM /E"}, 9},
      {" NOTEPAD.EXE D:\\", {"A:\\NOTEPAD.EXE D:\\", "A:\\COMMAND.COM /E"}, 9},
      {" PROBE.EXE", {"A:\\PROBE.EXE /X one"}, 4},
      {" PROBE.EXE /Y", {"A:\\PROBE.EXE /Y"}, 4},
      {" VIEWER.EXE", {"A:\\VIEWER.EXE"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    views.clear();
    Boot();
    pc->Start("A:\\MENU.EXE", c.tail);
    ASSERT_TRUE(pc->finished());
    std::vector<std::string> ran;
    // A command line begins with its blank, so path and tail join into readable text without a
    // separator.
    for (const ProbeView& view : views) ran.push_back(view.program_path + view.command_tail);
    EXPECT_EQ(ran, c.ran);
    EXPECT_EQ(pc->exit_code(), c.exit_code);
    std::string screen;
    for (int row = 1; row <= 25; ++row) screen += pc->Row(row) + "\n";
    // The note must be on the screen exactly when two programs ran, that is when the first stayed
    // in memory and the prompt came after it.
    EXPECT_EQ(screen.find("Notepad stays in memory; EXIT at the DOS prompt ends the PC.") !=
                  std::string::npos,
              c.ran.size() == 2)
        << screen;
  }
}

// Alone, the shell has no menu to come back with: the reader's and the installer's last screens,
// which speak of one, are cleared, as the reader clears its own without a shell. What is there to
// be read stays, and so does another program's last screen.
TEST_F(SubstituteShellTest, TheReadersScreenLeftToTheShellIsClearedAndAMessageStays) {
  struct Case {
    const char* what;
    const char* program;
    bool link;
    int exit_code;
    // Whether the text the program wrote is still on the first row when the PC has finished.
    bool stays;
  };
  // Clearing takes three things together: the reader or the installer by name, a link made to the
  // shell, and exit code 0. The other cases each change one of these and must keep the screen,
  // since an error message may be on it.
  const Case cases[] = {
      {"the reader at its end", "VIEWER.EXE", true, 0, false},
      {"the reader with a failing code", "VIEWER.EXE", true, 3, true},
      {"a reader that does not know the shell", "VIEWER.EXE", false, 0, true},
      {"another program of the issue at its end", "PROBE.EXE", true, 0, true},
      {"the installer at its end", "INSTALL.EXE", true, 0, false},
      {"the installer ending on a file error", "INSTALL.EXE", true, 5, true},
  };
  for (const char* name : {"VIEWER.EXE", "INSTALL.EXE"}) std::ofstream(drive_a / name) << "MZ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Registered again under the same name for each case, so the options of the latest call are
    // the ones that must count.
    testing::AddProbe(programs, c.program, views,
                      {.exit_code = c.exit_code, .link = c.link, .body = [](auto& context) {
                         pc::dos::ConsoleWrite(context, "One moment - going back to menu..");
                       }});
    Boot();
    pc->Start("A:\\MENU.EXE", std::string(" ") + c.program);
    ASSERT_TRUE(pc->finished());
    EXPECT_EQ(pc->exit_code(), c.exit_code);
    EXPECT_EQ(pc->Row(1).find("One moment") != std::string::npos, c.stays) << pc->Row(1);
  }
}

// The probe's body looks at the machine from inside the running program, while the shell is still
// serving its vector. The addresses it notes are compared once the run is over.
TEST_F(SubstituteShellTest, BlocksLiveInTheShellsMemoryWhileTheProgramRuns) {
  pc::FarPtr shared_block;
  uint16_t shell_psp = 0, probe_psp = 0;
  testing::AddProbe(programs, "PROBE.EXE", views, {.body = [&](pc::dos::ProcessContext& context) {
                      // Asks the vector directly instead of going through the link, because the
                      // link gives values and this test needs the address of the block.
                      pc::Registers regs;
                      regs.set_ah(shared::kShellSharedBlockFunction);
                      context.machine.Int(shared::kShellVector, regs);
                      shared_block = {regs.es, regs.bx};
                      probe_psp = context.psp;
                      shell_psp = context.machine.memory().Read16(
                          pc::FarPtr{context.psp, 0x16});  // the parent's PSP
                    }});
  Boot();
  pc->Start("A:\\MENU.EXE", " /I:9 PROBE.EXE");
  ASSERT_EQ(views.size(), 1u);
  // The first link marked the block; the shell's memory block lies between its PSP and the probe's.
  EXPECT_GT(shared_block.Linear(), uint32_t{shell_psp} * 16);
  EXPECT_LT(shared_block.Linear(), uint32_t{probe_psp} * 16);
  // The flag was set by the probe's link, not by the body's own call, which only asks for the
  // address.
  EXPECT_EQ(pc->machine().memory().Read8(shared_block + shared::shared_block::kFlags),
            shared::shared_block::kLinkedFlag);
}

// A bad switch, before a program or with none (the menu's own), is a bad option: status 2, as a
// launcher gives for one of its own.
TEST_F(SubstituteShellTest, SaysWhatIsWrongAndStartsNothing) {
  // The probe is registered so that a wrong start would show up in the views.
  testing::AddProbe(programs, "PROBE.EXE", views);
  // Since the colon may be left out, /DC is the drive switch with the value C and not an unknown
  // switch.
  const std::pair<const char*, const char*> cases[] = {
      {" /I:300 PROBE.EXE", "MENU: bad value in /I:300"},
      {" /?", "MENU: unknown switch /?"},
      {" /DC", "MENU: bad value in /DC"},
  };
  for (auto [tail, message] : cases) {
    SCOPED_TRACE(tail);
    Boot();
    pc->Start("A:\\MENU.EXE", tail);
    EXPECT_EQ(pc->exit_code(), 2);
    EXPECT_NE(pc->Row(1).find(message), std::string::npos) << pc->Row(1);
    // Not cleared between the cases: no run may ever add a view.
    EXPECT_TRUE(views.empty());
  }
}

TEST_F(SubstituteShellTest, AProgramThatCannotStartIsReported) {
  Boot();
  const pc::FarPtr before = pc->machine().GetVector(shared::kShellVector);
  // The name is in neither the folder nor the table; DOS error 2 means file not found. The vector
  // must be put back on this path too.
  pc->Start("A:\\MENU.EXE", " NOSUCH.EXE");
  EXPECT_EQ(pc->exit_code(), 126) << "not 2, which a launcher gives for a bad option";
  EXPECT_NE(pc->Row(1).find("MENU: cannot start NOSUCH.EXE (DOS error 2)"), std::string::npos)
      << pc->Row(1);
  EXPECT_EQ(pc->machine().GetVector(shared::kShellVector), before);
}

TEST_F(SubstituteShellTest, AProgramOnTheOtherDiskIsAskedForAndRunsInItsOwnFolder) {
  // A folder beside drive A's, not inside it, so TearDown does not delete it and the test has to.
  const fs::path disk2 = drive_a.string() + "-disk2";
  fs::create_directories(disk2);
  std::ofstream(disk2 / "SECOND.EXE") << "MZ";
  testing::AddProbe(programs, "SECOND.EXE", views);
  Boot();
  // The program is missing from the disk in the drive, and /S:1 makes the shell ask for another
  // disk instead of failing. Start returns while the shell waits for a key.
  pc->Start("A:\\MENU.EXE", " /S:1 A:\\SECOND.EXE /X");
  EXPECT_NE(
      pc->Row(1).find("Put the disk with SECOND.EXE in drive A: and press a key; Esc to give up."),
      std::string::npos)
      << pc->Row(1);
  pc->Type(" ");
  EXPECT_TRUE(views.empty()) << "the disk is not in yet: the shell asks again";
  EXPECT_EQ(pc->front_end().waiting_for_disk(), 'A') << "the front end may say how to change it";
  pc->pc().dos().ChangeDisk('A', disk2);  // the user puts disk 2 in
  // The wait is over as soon as the disk changes, before a key is pressed; the program itself
  // starts only after the key.
  EXPECT_EQ(pc->front_end().waiting_for_disk(), std::nullopt);
  pc->Type(" ");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].command_tail, " /X");
  EXPECT_EQ(views[0].current_directory, "A:\\") << "a program runs where its files are";
  fs::remove_all(disk2);
}

// SECOND.EXE is on no disk here, so the question must come up. Giving up ends with 126, the code
// for a program that could not be started.
TEST_F(SubstituteShellTest, EscWhileTheShellAsksForADiskStartsNothing) {
  Boot();
  pc->Start("A:\\MENU.EXE", " /S:1 A:\\SECOND.EXE");
  pc->Press("Esc");
  ASSERT_TRUE(pc->finished());
  EXPECT_EQ(pc->exit_code(), 126);
  // The question still stands on the first row, so the message is on the second.
  EXPECT_NE(pc->Row(2).find("MENU: A:\\SECOND.EXE not started: no disk was put in"),
            std::string::npos)
      << pc->Row(2);
}

TEST_F(SubstituteShellTest, TwoDrivesAProgramOnTheOtherDriveRunsThere) {
  const fs::path disk2 = drive_a.string() + "-disk2";
  fs::create_directories(disk2);
  std::ofstream(disk2 / "SECOND.EXE") << "MZ";
  testing::AddProbe(programs, "SECOND.EXE", views);
  // Must come before Boot, which hands the drives to the PC.
  config.pc.dos.drives.push_back({'B', disk2, true});
  Boot();
  // In drive mode 2 a program named on A: but not found there is started from B:, and B: also
  // becomes its current drive.
  pc->Start("A:\\MENU.EXE", " /D:2 A:\\SECOND.EXE");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].program_path, "B:\\SECOND.EXE");
  EXPECT_EQ(views[0].current_directory, "B:\\");
  fs::remove_all(disk2);
}

// The fixture has only drive A:, yet /D:2 still sends the program to B:. The message must name the
// drive that was tried, not the A: that was typed; the DOS error number is left open.
TEST_F(SubstituteShellTest, TwoDrivesOnAPcWithOneTheMissingDriveIsNamed) {
  Boot();
  pc->Start("A:\\MENU.EXE", " /D:2 A:\\SECOND.EXE");
  EXPECT_EQ(pc->exit_code(), 126);
  EXPECT_NE(pc->Row(1).find("MENU: cannot start B:\\SECOND.EXE (DOS error"), std::string::npos)
      << pc->Row(1);
  EXPECT_TRUE(views.empty());
}

}  // namespace
}  // namespace issue
