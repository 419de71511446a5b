// Command U: the utilities screen, date and time changes, the zone chooser, the shell and the
// update-status screen.
#include "callzone/tests/callzone_fixture.h"

#include <filesystem>

#include "platform/dos/dos_calls.h"

namespace callzone {
namespace {

using Utilities = CallzoneTest;

TEST_F(Utilities, ScreenShowsPresentDateZoneAndRunningClock) {
  StartAtMainMenu();
  Type("u");
  EXPECT_TRUE(ScreenIs("callzone/tests/screens/utilities.scr"));
  // The clock stands at 10:00:00 at the start; 2100 ms is two full seconds and a little over, so
  // the check does not fall right on the change of a second.
  WaitMs(2100);
  EXPECT_TEXT(10, 32, "10:00:02");
  Press("Esc");
  EXPECT_TEXT(5, 50, "RizoDivez");
}

TEST_F(Utilities, TimeChangeSetsValidTimesAndIgnoresInvalidOnes) {
  StartAtMainMenu();
  Type("ut");
  EXPECT_TEXT(5, 52, "Change to");
  EXPECT_TEXT(9, 52, "Enter new time (hh:mm:ss) ");
  // Each entry breaks one field: the hour, the minute, then the second. Only "10:00:" is compared
  // afterwards, because the seconds keep running while the test types.
  for (const char* invalid : {"25:00:00", "12:75", "12:30:61"}) {
    Type(std::string(invalid) + "\r");
    EXPECT_TEXT(10, 32, "10:00:") << invalid;
    // Enter closes the field even when the time is refused, so T has to open it again. The last
    // round leaves it open for the valid time below.
    Type("t");
  }
  Type("12:30\r");
  // Seconds that are left out are set to zero.
  EXPECT_TEXT(10, 32, "12:30:00");
  Press("Esc");
  EXPECT_TEXT(6, 3, " 12:30 pm Eastern Time");
}

TEST_F(Utilities, TheClockLineWhileAFieldIsOpenLeavesThePanelsShadingAlone) {
  StartAtMainMenu();
  Type("ut1");
  EXPECT_TEXT(6, 3, " 10:00 am Eastern Time ");
  // The clock text with its blanks is 23 characters, columns 3 to 25, so column 26 is the first
  // cell that a longer write would spoil.
  for (int column = 26; column <= 29; ++column) {
    EXPECT_EQ(Char(6, column), 0xB1) << column;
    EXPECT_EQ(Attr(6, column), 0x15) << column;
  }
}

TEST_F(Utilities, DateChangeSetsValidDatesAndIgnoresInvalidOnes) {
  StartAtMainMenu();
  Type("ud");
  EXPECT_TEXT(9, 52, "Enter new date (mm-dd-yy) ");
  // A month of 13, a day of 32, a year before 1980, where DOS dates begin, and a day that February
  // does not have.
  for (const char* invalid : {"13-01-92", "12-32-92", "12-25-79", "02-30-92"}) {
    Type(std::string(invalid) + "\r");
    EXPECT_TEXT(7, 32, "02-12-1992") << invalid;
    Type("d");
  }
  Type("12-25-92\r");
  EXPECT_TEXT(7, 32, "12-25-1992");
  // The year may have two digits or four; the line before shows 92 taken as 1992.
  Type("d12-24-1993\r");
  EXPECT_TEXT(7, 32, "12-24-1993");
  EXPECT_FALSE(pc().finished());
}

TEST_F(Utilities, ChoosingCentralAndSavingWritesTheZoneFileThatTheNextRunReads) {
  StartAtMainMenu();
  Type("uz");
  EXPECT_TEXT(7, 52, "< > Atlantic");
  EXPECT_TEXT(14, 52, "< > Greenwich");
  EXPECT_TEXT(17, 49, "Press Enter to continue. ");
  EXPECT_TRUE(pc().Screen().cursor_visible);
  EXPECT_EQ(pc().Cursor().row, 8) << "on the Eastern row";
  // The cursor stands between the "<" in column 52 and the ">" in column 54, and the chooser opens
  // on the zone now in use.
  EXPECT_EQ(pc().Cursor().column, 53);
  Press("Down");
  EXPECT_EQ(pc().Cursor().row, 9);
  ClearTones();
  Press("Enter");
  EXPECT_EQ(Tones(), std::vector<uint32_t>{400});
  EXPECT_TEXT(19, 50, "Save as your permanent");
  EXPECT_TEXT(20, 54, "Timezone Y/N?");
  Type("y");
  EXPECT_EQ(ReadFile("TIMEZONE.CFG"), "9,\" Central     \",6\r\n");
  // A digit, a comma, thirteen characters in two quotes, a comma, a digit and CR LF make 21 bytes,
  // so no end-of-file mark follows the record.
  EXPECT_EQ(ReadFile("TIMEZONE.CFG").size(), 21u);
  EXPECT_TEXT(13, 32, "Central     ");
  Press("Esc");
  EXPECT_TEXT(6, 3, " 10:00 am Central Time ");

  // The check above could be met from memory alone; a fresh start has to get Central from the
  // file.
  StartAtMainMenu();
  EXPECT_TEXT(6, 3, " 10:00 am Central Time ");
}

TEST_F(Utilities, SavingOnAWriteProtectedDriveSaysSoItselfAndTheScreenStands) {
  std::string shipped = ReadFile("TIMEZONE.CFG");
  // The third value makes the drive write-protected. The drives have to be set before the start,
  // which takes them from the configuration.
  config_.pc.dos.drives = {{'C', folder_, true}};
  StartAtMainMenu();
  Type("uz");
  Press("Down");
  Press("Enter");
  std::string title = Row(1);
  Type("y");
  EXPECT_TEXT(21, 44, "TIMEZONE.CFG could not be saved.");
  // DOS's own critical-error prompt would appear wherever the cursor happens to be, so the whole
  // screen is searched for it.
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(Row(row).find("Abort"), std::string::npos) << "DOS's prompt on row " << row;
  }
  EXPECT_EQ(Row(1), title) << "nothing scrolled";
  // Outlasts the message, after which the utilities screen must be back without a key.
  WaitMs(3200);
  EXPECT_FALSE(pc().finished());
  EXPECT_TEXT(13, 32, "Central     ") << "the zone holds for the run";
  EXPECT_TEXT(4, 4, "    Utilities Menu");
  EXPECT_EQ(ReadFile("TIMEZONE.CFG"), shipped);
  Press("Esc");
  EXPECT_TEXT(6, 3, " 10:00 am Central Time ");
}

TEST_F(Utilities, SavingOnAFullDiskKeepsTheOldZoneFileWholeForTheNextRun) {
  const std::string shipped = ReadFile("TIMEZONE.CFG");
  StartAtMainMenu();
  // The space is taken away only after the start, so that the program comes up normally and the
  // save is the first thing to fail.
  ASSERT_TRUE(pc().pc().dos().SetFreeSpace('C', 0));
  Type("uz");
  // From Eastern on row 8, three steps lead to Pacific on row 11.
  for (int i = 0; i < 3; ++i) Press("Down");
  Press("Enter");  // Pacific: a record one byte longer than the shipped one
  Type("y");
  EXPECT_TEXT(21, 44, "TIMEZONE.CFG could not be saved.");
  // Overwriting the file in place could lose the old record before the lack of room is noticed.
  // The old file must survive complete, and the two working names below must not be left behind.
  EXPECT_EQ(ReadFile("TIMEZONE.CFG"), shipped) << "not cut short";
  EXPECT_FALSE(FileExists("TZNEW.$$$"));
  EXPECT_FALSE(FileExists("TZOLD.$$$"));
  WaitMs(3200);
  Press("Esc");
  EXPECT_TEXT(6, 3, " 10:00 am Pacific Time ") << "the zone holds for the run";

  StartAtMainMenu();
  EXPECT_TEXT(6, 3, " 10:00 am Eastern Time ") << "the next run starts with the old zone";
}

TEST_F(Utilities, ChooserWrapsAtTopAndBottomAndEscChangesNothing) {
  StartAtMainMenu();
  Type("uz");
  Press("Up");
  EXPECT_EQ(pc().Cursor().row, 7);
  // Row 7 is the first zone and row 14 the last, so Up from the one wraps to the other and Down
  // wraps back.
  Press("Up");
  EXPECT_EQ(pc().Cursor().row, 14);
  Press("Down");
  EXPECT_EQ(pc().Cursor().row, 7);
  Press("Esc");
  EXPECT_TRUE(RowIsBlank(7, 42, 79, 0x77)) << "the chooser is gone";
  Press("Esc");
  EXPECT_TEXT(6, 3, " 10:00 am Eastern Time ");
}

TEST_F(Utilities, GreenwichZoneIsTypedAndCheckedForRange) {
  std::string shipped = ReadFile("TIMEZONE.CFG");
  StartAtMainMenu();
  Type("uz");
  for (int i = 0; i < 6; ++i) Press("Down");
  Press("Enter");
  EXPECT_TEXT(18, 45, "Enter your GMT Zone #");
  ClearTones();
  // One past the lower limit of -12.
  Type("-13\r");
  EXPECT_TEXT(19, 43, "Must be between -12 & +12");
  // 0xF0 is the 0x70 of the row with the blink bit, 0x80, added.
  EXPECT_EQ(Attr(19, 43), 0xF0);
  EXPECT_EQ(Tones(), std::vector<uint32_t>{400});
  WaitMs(5200);
  EXPECT_TRUE(RowIsBlank(19, 43, 77, 0x70));
  EXPECT_TEXT(18, 45, "Enter your GMT Zone #") << "the number is asked again";
  EXPECT_EQ(pc().Text(18, 68, 4), "    ")
      << "the whole field blank again, nothing left of -13 after the cursor";
  Type("-5");
  EXPECT_TEXT(18, 67, "-5") << "typed into the field, not into the chooser";
  Type("\r");
  EXPECT_TEXT(19, 50, "Save as your permanent");
  // Declining the save leaves the file alone, but the zone still applies to this run, as the lines
  // below show.
  Type("n");
  EXPECT_EQ(ReadFile("TIMEZONE.CFG"), shipped);
  EXPECT_TEXT(13, 32, "Greenwich ");
  EXPECT_TEXT(13, 42, "-5");
  Press("Esc");
  EXPECT_TEXT(6, 3, " 10:00 am Greenwich -5");
}

TEST_F(Utilities, UpdateStatusShowsVersionAndHeadersForFiveSeconds) {
  StartAtMainMenu();
  Type("uv");
  EXPECT_TEXT(9, 26, "RizoDivez Update Status");
  EXPECT_TEXT(10, 23, "Version 1.0   - Last Updated 2/12/92");
  EXPECT_TEXT(11, 23, "North American area codes - 2/12/92");
  EXPECT_TEXT(12, 23, "International country codes - 2/12/92");
  EXPECT_EQ(Attr(9, 26), 0x0F);
  // The status goes away by itself after five seconds; no key is pressed before the utilities
  // screen is expected back.
  WaitMs(5200);
  EXPECT_TEXT(1, 2, "Lumenary");
  EXPECT_TEXT(5, 32, "Present");
}

// A command interpreter that records where it started and then moves elsewhere, as a user who
// changes drive and directory before typing EXIT.
class WanderingShell : public pc::dos::Program {
 public:
  struct Visit {
    uint8_t drive;
    std::string directory;
    std::string row3;
  };
  // A new shell object is made for every run, so what it saw is kept in the test's vector, which
  // has to outlive the program.
  explicit WanderingShell(std::vector<Visit>& visits) : visits_(visits) {}
  int Run(pc::dos::ProcessContext& context) override {
    std::string row3;
    // Reads the third row straight from colour text memory at B800: two rows of 160 bytes are
    // skipped, and every second byte is a character. The expected message is 42 characters long.
    for (int column = 0; column < 42; ++column)
      row3 += static_cast<char>(
          context.machine.memory().Read8(pc::FarPtr{0xB800, uint16_t(2 * 160 + column * 2)}));
    visits_.push_back(
        {pc::dos::CurrentDrive(context), pc::dos::CurrentDirectory(context).value, row3});
    // DOS keeps a current directory for each drive, so C: is moved to \SUB before the switch and
    // D: to \OTHER after it. Drives count from 0 for A:, which makes D: 3.
    pc::dos::ChangeDirectory(context, "\\SUB");
    pc::dos::SelectDrive(context, 3);  // D:
    pc::dos::ChangeDirectory(context, "\\OTHER");
    return 0;
  }

 private:
  std::vector<Visit>& visits_;
};

TEST_F(Utilities, ShellToDosComesBackWithDriveAndDirectoryRestored) {
  std::filesystem::create_directories(folder_ / "SUB");
  std::filesystem::path other = folder_ / "d-drive";
  std::filesystem::create_directories(other / "OTHER");
  // The file only has to be there under the name in comspec; what runs is the WanderingShell
  // registered below.
  WriteFile("COMMAND.COM", "MZ");
  std::vector<WanderingShell::Visit> visits;
  programs_.Add("COMMAND.COM", [&visits] { return std::make_unique<WanderingShell>(visits); });
  config_.pc.dos.drives.push_back({'D', other, false});
  config_.pc.dos.comspec = "C:\\COMMAND.COM";
  StartAtMainMenu();
  Type("us");
  ASSERT_EQ(visits.size(), 1u);
  EXPECT_EQ(visits[0].row3, "Type the word EXIT to return to RIZODIVEZ.");
  EXPECT_EQ(visits[0].drive, 2);
  EXPECT_EQ(visits[0].directory, "");
  EXPECT_TEXT(1, 2, "Lumenary");
  EXPECT_TEXT(5, 32, "Present");
  // The first shell left D: current and C: in \SUB, so a second shell sees C: and the root only if
  // both were put back.
  Type("s");
  ASSERT_EQ(visits.size(), 2u);
  EXPECT_EQ(visits[1].drive, 2) << "C: again";
  EXPECT_EQ(visits[1].directory, "") << "the root again";
}

}  // namespace
}  // namespace callzone
