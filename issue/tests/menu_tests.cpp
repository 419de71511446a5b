// The issue menu in a headless PC: its screen, keys and mouse, each kind of item started with its
// command line and the blocks as the started program sees them, the menu back after it, leaving,
// and the notepad resident over the menu and later items.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "issue/issue_shell_program.h"
#include "issue/tests/probe_program.h"
#include "platform/dos/dos_calls.h"
#include "platform/pc/headless_pc.h"
#include "quickjot/quickjot_program.h"
#include "shared/shell_blocks.h"
#include "tests/support/screen_file.h"

namespace issue {
namespace {

namespace fs = std::filesystem;
using testing::ProbeView;

constexpr const char* kMenuText =
    "# A small issue\r\n"
    "issue 7\r\n"
    "\r\n"
    "group Articles\r\n"
    "article CARS.TXT | Cars of 1992 | What the motor shows promised\r\n"
    "article DISKS.TXT | Floppy disks | Why 1.44 MB is plenty\r\n"
    "group Programs\r\n"
    "program PROBE.EXE /X one | The probe | A program with its own command line\r\n"
    "program QUICKJOT.EXE | Quickjot | The notepad that stays in memory\r\n"
    "program MISSING.EXE | Missing | Not on the disk\r\n"
    "program SECOND.EXE /Y | On disk 2 | A program on the issue's second disk\r\n"
    "group Noticeboard\r\n"
    "notice Noticeboard | The whole board | Every notice\r\n"
    "notice Cars | Cars for sale | Cars bought and sold\r\n"
    "group Install\r\n"
    "install | Install programs | Copy the issue's programs to your hard disk\r\n";

// Items in reading order, as the layout places them: Articles and Programs in the left column,
// the Noticeboard and Install in the right one.
enum Item {
  kCars,
  kDisks,
  kProbe,
  kQuickjot,
  kMissing,
  kSecond,
  kWholeBoard,
  kCarsForSale,
  kInstall
};

struct Snapshot {
  std::vector<std::string> rows;
  std::vector<uint8_t> attributes;
  bool operator==(const Snapshot&) const = default;
};
void PrintTo(const Snapshot& snapshot, std::ostream* out) {
  for (const std::string& row : snapshot.rows) *out << "\n|" << row << "|";
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    drive_a =
        fs::temp_directory_path() / ("issue-menu-" + std::to_string(getpid()) + "-" + info->name());
    drive_b = drive_a.string() + "-b";
    drive_c = drive_a.string() + "-c";
    for (const fs::path& drive : {drive_a, drive_b, drive_c}) {
      fs::remove_all(drive);
      fs::create_directories(drive);
    }
    for (const char* name :
         {"MENU.EXE", "PROBE.EXE", "VIEWER.EXE", "INSTALL.EXE", "QUICKJOT.EXE"}) {
      std::ofstream(drive_a / name) << "MZ";
    }
    std::ofstream(drive_a / "MENU.TXT", std::ios::binary) << kMenuText;
    AddIssueShell(programs);
    quickjot::AddQuickjot(programs);
    std::ofstream(drive_b / "SECOND.EXE") << "MZ";
    for (const char* name : {"PROBE.EXE", "VIEWER.EXE", "INSTALL.EXE", "SECOND.EXE"}) {
      testing::AddProbe(programs, name, views, {.wait_for_key = true});
    }
    config.pc.dos.drives = {{'A', drive_a, true}, {'B', drive_b, true}, {'C', drive_c, false}};
    config.pc.dos.current_drive = 'A';
  }
  void TearDown() override {
    pc.reset();
    fs::remove_all(drive_a);
    fs::remove_all(drive_b);
    fs::remove_all(drive_c);
  }
  void Boot(std::string tail = "") {
    pc = std::make_unique<pc::HeadlessPc>(programs, config);
    vector_before = pc->machine().GetVector(shared::kShellVector);
    pc->Start("A:\\MENU.EXE", std::move(tail));
  }
  Snapshot Screen() const {
    Snapshot snapshot;
    for (int row = 1; row <= 25; ++row) {
      snapshot.rows.push_back(pc->Row(row));
      for (int column = 1; column <= 80; ++column)
        snapshot.attributes.push_back(pc->Attribute(row, column));
    }
    return snapshot;
  }
  // The item shown in the chosen bar (white on blue), by its text.
  std::string Chosen() const {
    for (int row = 4; row <= 19; ++row) {
      for (int column : {5, 42}) {
        if (pc->Attribute(row, column + 1) == 0x1F) return Trimmed(pc->Text(row, column, 34));
      }
    }
    return "";
  }
  static std::string Trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  std::string Description() const { return Trimmed(pc->Text(23, 5, 71)); }
  // Walks the choice down to an item from the first one.
  void GoTo(int item) {
    pc->Press("Home");
    for (int i = 0; i < item; ++i) pc->Press("Down");
  }

  fs::path drive_a, drive_b, drive_c;
  pc::dos::ProgramTable programs;
  pc::HeadlessPcConfig config;
  std::unique_ptr<pc::HeadlessPc> pc;
  std::vector<ProbeView> views;
  pc::FarPtr vector_before;
};

TEST_F(MenuTest, ShowsTheIssueInGroupsWithTheFirstItemChosen) {
  Boot();
  ASSERT_FALSE(pc->finished());
  EXPECT_TRUE(lumenary::testing::ScreenIs(pc->Screen(), "issue/tests/screens/menu.scr"));
}

TEST_F(MenuTest, KeysMoveTheChoiceAndItsDescription) {
  Boot();
  pc->Press("Down");
  EXPECT_EQ(Chosen(), "Floppy disks");
  EXPECT_EQ(Description(), "Why 1.44 MB is plenty");
  EXPECT_EQ(pc->Attribute(5, 6), 0x70) << "the previous bar is plain again";
  pc->Press("Down");
  EXPECT_EQ(Chosen(), "The probe") << "Down passes over the heading into the next group";
  pc->Press("Right");
  EXPECT_EQ(Chosen(), "Install programs") << "the nearest row of the other column";
  pc->Press("Left");
  EXPECT_EQ(Chosen(), "The probe");
  pc->Press("Home");
  pc->Press("Up");
  EXPECT_EQ(Chosen(), "Install programs") << "Up from the first item wraps to the last";
  pc->Press("Down");
  EXPECT_EQ(Chosen(), "Cars of 1992");
  pc->Press("End");
  EXPECT_EQ(Chosen(), "Install programs");
  pc->Press("Tab");
  EXPECT_EQ(Chosen(), "Cars of 1992");
  pc->Press("Shift+Tab");
  EXPECT_EQ(Chosen(), "Install programs");
  // A letter chooses the next item whose title starts with it, round the end and in either case.
  pc->Type("c");
  EXPECT_EQ(Chosen(), "Cars of 1992");
  pc->Type("C");
  EXPECT_EQ(Chosen(), "Cars for sale");
  pc->Type("c");
  EXPECT_EQ(Chosen(), "Cars of 1992");
  pc->Type("z");
  EXPECT_EQ(Chosen(), "Cars of 1992") << "no title starts with Z";
  EXPECT_EQ(views.size(), 0u) << "a letter chooses; it does not start";
}

TEST_F(MenuTest, EachKindOfItemStartsWithItsCommandLineAndTheMenuComesBack) {
  struct Case {
    Item item;
    const char* program;
    const char* tail;
    const char* title;
  };
  const Case cases[] = {
      {kCars, "A:\\VIEWER.EXE", " CARS.TXT", "Cars of 1992"},
      {kProbe, "A:\\PROBE.EXE", " /X one", "The probe"},
      {kWholeBoard, "A:\\VIEWER.EXE", " NOTICE.TXT", "Noticeboard"},
      {kCarsForSale, "A:\\VIEWER.EXE", " NOTICE.TXT", "Cars"},
      {kInstall, "A:\\INSTALL.EXE", "", "Install programs"},
  };
  Boot(" /D:2 /S:1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program + std::string(c.tail));
    GoTo(c.item);
    Snapshot menu = Screen();
    views.clear();
    pc->Press("Enter");
    ASSERT_EQ(views.size(), 1u);
    const ProbeView& seen = views[0];
    EXPECT_EQ(seen.program_path, c.program);
    EXPECT_EQ(seen.command_tail, c.tail);
    EXPECT_EQ(seen.current_directory, "A:\\")
        << "the shell's folder, where the articles and MENU.EXE are";
    EXPECT_TRUE(seen.linked);
    EXPECT_EQ(seen.item_title, c.title);
    EXPECT_EQ(seen.issue_number, 7);
    EXPECT_EQ(seen.drive_mode, 2);
    EXPECT_TRUE(seen.disk_swap);
    EXPECT_NE(pc->Text(1, 3, 8), "Lumenary") << "the menu is off the screen while the item runs";
    pc->Type(" ");  // the probe ends
    EXPECT_EQ(Screen(), menu) << "the menu comes back as it was";
  }
  EXPECT_FALSE(pc->finished());
}

TEST_F(MenuTest, TheFirstProgramToLinkMarksTheBlockAndLaterOnesSeeIt) {
  std::vector<uint8_t> flags;
  testing::AddProbe(programs, "PROBE.EXE", views, {.body = [&](pc::dos::ProcessContext& context) {
                      pc::Registers regs;
                      regs.set_ah(shared::kShellSharedBlockFunction);
                      context.machine.Int(shared::kShellVector, regs);
                      flags.push_back(context.machine.memory().Read8(pc::FarPtr{regs.es, regs.bx} +
                                                                     shared::shared_block::kFlags));
                    }});
  Boot();
  GoTo(kProbe);
  pc->Press("Enter");
  pc->Press("Enter");
  ASSERT_EQ(flags.size(), 2u);
  EXPECT_EQ(flags[0], shared::shared_block::kLinkedFlag);
  EXPECT_EQ(flags[1], shared::shared_block::kLinkedFlag);
  ASSERT_EQ(views.size(), 2u);
}

TEST_F(MenuTest, AProgramThatFailsLeavesItsMessageToBeReadBeforeTheMenu) {
  testing::AddProbe(programs, "PROBE.EXE", views,
                    {.exit_code = 3, .body = [](pc::dos::ProcessContext& context) {
                       pc::dos::ConsoleWrite(context, "Runtime error 003 at 0002:0056.\r\n");
                     }});
  Boot();
  GoTo(kProbe);
  pc->Press("Enter");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(pc->Text(1, 1, 31), "Runtime error 003 at 0002:0056.");
  EXPECT_EQ(Trimmed(pc->Row(25)), "The probe has finished. Press any key for the menu.");
  pc->Type(" ");
  EXPECT_EQ(Chosen(), "The probe");
  EXPECT_EQ(Description(), "A program with its own command line");
}

// Exit code 0 is waited for too when the program left text standing that it did not leave to the
// shell: a message written just before its end, DOS's question that ended it. The issue's own
// programs (they link to the shell) leave their last screen for the menu to draw over, and a
// cleared screen has nothing to read.
TEST_F(MenuTest, AProgramEndingWithCodeZeroIsWaitedForWhenItLeftTextToRead) {
  auto message = [](pc::dos::ProcessContext& context) {
    pc::dos::ConsoleWrite(context, "Needs a mouse.\r\n");
  };
  auto write_protected = [](pc::dos::ProcessContext& context) {
    pc::dos::Create(context, "A:\\NEW.TXT");  // drive A: is read-only: DOS asks
  };
  struct Case {
    const char* what;
    bool link;
    std::function<void(pc::dos::ProcessContext&)> body;
    const char* answer;  // typed after Enter, to DOS's question
    const char* left;    // the text that waits to be read; nullptr: the menu comes back at once
  };
  const Case cases[] = {
      {"a message from a program that does not know the shell", false, message, nullptr,
       "Needs a mouse."},
      {"a cleared screen", false, nullptr, nullptr, nullptr},
      {"a program of the issue leaving its screen to the shell", true, message, nullptr, nullptr},
      {"Abort at DOS's question", true, write_protected, "a", "Abort, Retry, Fail?A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::AddProbe(programs, "PROBE.EXE", views, {.link = c.link, .body = c.body});
    Boot();
    GoTo(kProbe);
    const Snapshot menu = Screen();
    pc->Press("Enter");
    if (c.answer) pc->Type(c.answer);
    ASSERT_FALSE(pc->finished());
    if (c.left) {
      std::string screen;
      for (const std::string& row : Screen().rows) screen += row + "\n";
      EXPECT_NE(screen.find(c.left), std::string::npos) << screen;
      EXPECT_EQ(Trimmed(pc->Row(25)), "The probe has finished. Press any key for the menu.");
      pc->Type(" ");
    }
    EXPECT_EQ(Screen(), menu);
  }
}

TEST_F(MenuTest, LeavingTheCommandInterpreterAfterAFailedCommandGoesStraightBack) {
  std::ofstream(drive_a / "MENU.TXT", std::ios::binary)
      << "issue 7\r\ngroup Programs\r\nprogram COMMAND.COM | DOS prompt | Your own shell\r\n";
  std::ofstream(drive_a / "COMMAND.COM") << "MZ";
  testing::AddProbe(programs, "COMMAND.COM", views, {.exit_code = 2});
  Boot();
  pc->Press("Enter");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(pc->Row(25).find("has finished"), std::string::npos) << pc->Row(25);
  EXPECT_EQ(Chosen(), "DOS prompt");
}

TEST_F(MenuTest, TheNotepadStartedFromTheMenuCanBeUnloadedAgain) {
  Boot();
  GoTo(kQuickjot);
  pc->Press("Enter");
  pc->Type(" ");
  pc->Press("Alt+N");
  pc->Wait(200);
  pc->Press("F10");
  pc->Type("y");
  pc->Wait(200);
  std::string screen;
  for (int row = 1; row <= 25; ++row) screen += pc->Row(row) + "\n";
  EXPECT_EQ(screen.find("Unable to terminate Quickjot."), std::string::npos) << screen;
  EXPECT_EQ(Chosen(), "Quickjot") << "the menu is back";
  pc->Press("Alt+N");
  pc->Wait(200);
  EXPECT_NE(pc->Text(8, 71, 8), "Quickjot") << "no notepad left to pop up";
}

TEST_F(MenuTest, TheNotepadChosenAgainSaysItIsActiveWithoutCallingItAFailure) {
  Boot();
  GoTo(kQuickjot);
  pc->Press("Enter");
  pc->Type(" ");
  pc->Press("Enter");
  EXPECT_NE(pc->Row(12).find("Quickjot is already active."), std::string::npos) << pc->Row(12);
  EXPECT_EQ(Trimmed(pc->Row(25)), "Quickjot has finished. Press any key for the menu.");
  pc->Type(" ");
  EXPECT_EQ(Chosen(), "Quickjot");
}

TEST_F(MenuTest, AClickChoosesAndStartsAnItem) {
  Boot();
  pc->Mouse({6, 46}, 1);  // "Cars for sale"
  pc->Mouse({6, 46}, 0);
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].item_title, "Cars");
  pc->Type(" ");
  EXPECT_EQ(Chosen(), "Cars for sale");
  EXPECT_EQ(Description(), "Cars bought and sold");
  pc->Mouse({3, 11}, 1);  // the panel's frame: nothing
  pc->Mouse({3, 11}, 0);
  EXPECT_EQ(views.size(), 1u);
  EXPECT_EQ(Chosen(), "Cars for sale");
}

TEST_F(MenuTest, EscAsksBeforeLeaving) {
  Boot();
  pc->Mouse({13, 41},
            0);  // the mouse used where it is: its pointer is part of the screen from now on
  pc->Press("Down");
  Snapshot menu = Screen();
  pc->Press("Esc");
  EXPECT_NE(pc->Row(11).find("Leave the Lumenary menu?"), std::string::npos) << pc->Row(11);
  pc->Type("x");
  EXPECT_FALSE(pc->finished()) << "only Y, N and Esc answer";
  pc->Press("Esc");
  EXPECT_EQ(Screen(), menu);
  pc->Press("Esc");
  pc->Type("n");
  EXPECT_EQ(Screen(), menu);
  // With the mouse: the help line asks, "No" stays, "Yes" leaves.
  pc->Mouse({25, 2}, 1);
  pc->Mouse({25, 2}, 0);
  pc->Mouse({13, 46}, 1);
  pc->Mouse({13, 46}, 0);
  pc->Mouse({13, 41}, 0);  // the pointer back where the reset put it, in the middle
  EXPECT_EQ(Screen(), menu);
  pc->Press("Esc");
  pc->Type("Y");
  ASSERT_TRUE(pc->finished());
  EXPECT_EQ(pc->exit_code(), 0);
  EXPECT_EQ(pc->machine().GetVector(shared::kShellVector), vector_before)
      << "vector 60h is put back";
  EXPECT_EQ(pc->Row(1), std::string(80, ' '));
}

TEST_F(MenuTest, AnItemThatCannotStartIsReportedOnTheDescriptionLine) {
  Boot();
  GoTo(kMissing);
  pc->Press("Enter");
  EXPECT_EQ(Description(), "Cannot start A:\\MISSING.EXE (DOS error 2)");
  EXPECT_EQ(pc->Attribute(23, 5), 0x3C);
  EXPECT_EQ(Chosen(), "Missing");
  pc->Press("Up");
  EXPECT_EQ(Description(), "The notepad that stays in memory");
}

TEST_F(MenuTest, TheNotepadStaysResidentOverTheMenuAndLaterItems) {
  Boot(" /I:9");
  EXPECT_EQ(pc->Text(1, 72, 7), "Issue 9") << "/I wins over the menu's own number";
  GoTo(kQuickjot);
  pc->Press("Enter");
  EXPECT_NE(pc->Row(25).find("Quickjot stays in memory. Press any key for the menu."),
            std::string::npos)
      << pc->Row(25);
  pc->Type(" ");
  EXPECT_EQ(pc->Text(1, 3, 8), "Lumenary");
  EXPECT_EQ(Chosen(), "Quickjot");
  Snapshot menu = Screen();

  pc->Press("Alt+N");
  pc->Wait(200);
  EXPECT_EQ(pc->Text(8, 71, 8), "Quickjot") << "the note window over the menu";
  pc->Press("Esc");
  pc->Wait(100);
  EXPECT_EQ(Screen(), menu);

  GoTo(kCars);
  pc->Press("Enter");
  ASSERT_EQ(views.size(), 1u);
  pc->Press("Alt+N");
  pc->Wait(200);
  EXPECT_EQ(pc->Text(8, 71, 8), "Quickjot") << "the note window over the started article";
  pc->Press("Esc");
  pc->Wait(100);
  pc->Type(" ");
  EXPECT_EQ(Chosen(), "Cars of 1992");
}

TEST_F(MenuTest, TwoDrivesAProgramOnDiskTwoRunsFromTheOtherDrive) {
  Boot(" /D:2");
  GoTo(kSecond);
  pc->Press("Enter");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].program_path, "B:\\SECOND.EXE");
  EXPECT_EQ(views[0].command_tail, " /Y");
  EXPECT_EQ(views[0].current_directory, "B:\\") << "a program runs where its files are";
  pc->Type(" ");
  GoTo(kProbe);
  pc->Press("Enter");
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[1].current_directory, "A:\\") << "the shell's drive is current again";
}

// A program that wanders off (another drive, another folder on the menu's own drive) ends: the
// menu's drive and folder are current again, so that the viewer finds an article by its name.
TEST_F(MenuTest, AfterAProgramTheMenusDriveAndFolderAreCurrentAgain) {
  fs::create_directories(drive_a / "SUB");
  testing::AddProbe(programs, "SECOND.EXE", views, {.body = [](pc::dos::ProcessContext& context) {
                      pc::dos::ChangeDirectory(context, "A:\\SUB");
                      pc::dos::SelectDrive(context, 2);
                    }});
  Boot(" /D:2");
  GoTo(kSecond);
  pc->Press("Enter");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].current_directory, "B:\\");
  GoTo(kCars);
  pc->Press("Enter");
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[1].program_path, "A:\\VIEWER.EXE");
  EXPECT_EQ(views[1].current_directory, "A:\\");
  pc->Type(" ");
}

TEST_F(MenuTest, OneDriveTheMenuAsksForTheDiskWithTheProgram) {
  Boot(" /S:1");
  GoTo(kSecond);
  Snapshot menu = Screen();
  pc->Press("Enter");
  EXPECT_NE(pc->Row(25).find(
                "Put the disk with SECOND.EXE in drive A: and press a key; Esc for the menu."),
            std::string::npos)
      << pc->Row(25);
  EXPECT_TRUE(views.empty());
  pc->Type(" ");
  EXPECT_TRUE(views.empty()) << "the disk is not in yet: the menu asks again";
  pc->Press("Esc");
  EXPECT_EQ(Screen(), menu);
  // The user puts disk 2 in: the drive's folder now holds the program.
  pc->Press("Enter");
  fs::copy_file(drive_b / "SECOND.EXE", drive_a / "SECOND.EXE");
  pc->Type(" ");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].program_path, "A:\\SECOND.EXE");
  EXPECT_EQ(views[0].current_directory, "A:\\");
  EXPECT_TRUE(views[0].disk_swap);
  pc->Type(" ");
  EXPECT_EQ(Chosen(), "On disk 2");
}

// The drive with the program's disk is empty (its folder is gone: "not ready"): DOS asks over the
// menu. Abort gives up the start and the menu comes back, instead of ending the menu and with it
// the issue; after Fail the menu's whole screen comes back, with why on the description line.
TEST_F(MenuTest, AbortOrFailAtAnEmptyDriveBringsTheMenuBack) {
  Boot(" /D:2");
  GoTo(kSecond);
  const Snapshot menu = Screen();
  fs::remove_all(drive_b);
  auto asked = [&] {
    std::string screen;
    for (const std::string& row : Screen().rows) screen += row + "\n";
    return screen.find("Not ready reading drive B") != std::string::npos &&
           screen.find("Abort, Retry, Fail?") != std::string::npos;
  };
  pc->Press("Enter");
  ASSERT_TRUE(asked()) << ::testing::PrintToString(Screen());
  pc->Type("a");
  ASSERT_FALSE(pc->finished()) << "exit code " << pc->exit_code();
  EXPECT_EQ(Screen(), menu);
  EXPECT_TRUE(views.empty());

  pc->Press("Enter");
  ASSERT_TRUE(asked()) << ::testing::PrintToString(Screen());
  pc->Type("f");
  ASSERT_FALSE(pc->finished());
  Snapshot after = Screen();
  EXPECT_EQ(Description(), "Cannot start B:\\SECOND.EXE (DOS error 83)")
      << "83: failed at DOS's question";
  after.rows[22] = menu.rows[22];
  std::copy_n(menu.attributes.begin() + 22 * 80, 80, after.attributes.begin() + 22 * 80);
  EXPECT_EQ(after, menu) << "the menu's screen whole, but for the description line";

  // With the disk back in the program starts.
  fs::create_directories(drive_b);
  std::ofstream(drive_b / "SECOND.EXE") << "MZ";
  pc->Press("Enter");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].program_path, "B:\\SECOND.EXE");
  pc->Type(" ");
  EXPECT_EQ(Chosen(), "On disk 2");
}

// One drive, emptied while the menu is up: after Fail the menu asks for the disk over its own
// whole screen, not over DOS's message.
TEST_F(MenuTest, OneDriveFailAtAnEmptyDriveAsksForTheDiskOverTheWholeMenu) {
  Boot(" /S:1");
  GoTo(kSecond);
  const Snapshot menu = Screen();
  const fs::path away = drive_a.string() + "-away";
  fs::rename(drive_a, away);
  pc->Press("Enter");
  pc->Type("f");
  ASSERT_FALSE(pc->finished());
  Snapshot asking = Screen();
  EXPECT_NE(asking.rows[24].find("Put the disk with SECOND.EXE in drive A:"), std::string::npos)
      << asking.rows[24];
  asking.rows.pop_back();
  asking.attributes.resize(24 * 80);
  Snapshot above = menu;
  above.rows.pop_back();
  above.attributes.resize(24 * 80);
  EXPECT_EQ(asking, above) << "no DOS message left over the menu";
  fs::rename(away, drive_a);
  pc->Press("Esc");
  EXPECT_EQ(Screen(), menu);
}

TEST_F(MenuTest, MonochromeScreenShowsTheMenuToo) {
  config.pc.machine.monochrome = true;
  Boot();
  EXPECT_TRUE(lumenary::testing::ScreenIs(pc->Screen(), "issue/tests/screens/monochrome.scr"));
}

TEST_F(MenuTest, AMissingOrBadMenuDescriptionIsReported) {
  std::ofstream(drive_a / "MENU.TXT", std::ios::binary) << "issue 7\r\nthing X | Y\r\n";
  Boot();
  ASSERT_TRUE(pc->finished());
  EXPECT_EQ(pc->exit_code(), 3);
  EXPECT_NE(pc->Row(1).find("MENU: MENU.TXT line 2: unknown keyword 'thing'"), std::string::npos)
      << pc->Row(1);
  fs::remove(drive_a / "MENU.TXT");
  Boot();
  EXPECT_EQ(pc->exit_code(), 3);
  EXPECT_NE(pc->Row(1).find("MENU: cannot read A:\\MENU.TXT"), std::string::npos) << pc->Row(1);
}

}  // namespace
}  // namespace issue
