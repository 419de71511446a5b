// Start-up, the main loop with its clock line, and the exit, as the user sees them.
#include "callzone/tests/callzone_fixture.h"

#include <ostream>

namespace callzone {
namespace {

using MainLoop = CallzoneTest;

// Compares whole screens with stored ones. The stored main screen includes the clock line, so it
// depends on the date and time that SetUp fixes.
TEST_F(MainLoop, TitleScreenThenMainScreenWithTitleAndRunningClock) {
  Start();
  EXPECT_TRUE(ScreenIs("callzone/tests/screens/title.scr"));
  ASSERT_FALSE(pc().finished());

  Type(" ");
  EXPECT_TRUE(ScreenIs("callzone/tests/screens/main_menu.scr"));
  // 61 seconds on the virtual clock carry 10:00 past the next minute without a key being pressed.
  WaitMs(61 * 1000);
  EXPECT_TEXT(6, 3, " 10:01 am Eastern Time");
  EXPECT_FALSE(pc().Screen().cursor_visible);
}

TEST_F(MainLoop, MonochromeAdapterGetsTheScreensToo) {
  // Must be set before the start, because the machine is built from config_ there.
  config_.pc.machine.monochrome = true;
  StartAtMainMenu();
  EXPECT_TRUE(pc().Screen().monochrome);
  EXPECT_TEXT(5, 50, "RizoDivez");
  EXPECT_TEXT(10, 4, "Area Code");
  EXPECT_TEXT(6, 3, " 10:00 am Eastern Time");
}

TEST_F(MainLoop, TheKeyThatLeavesTheTitleScreenIsNotActedOn) {
  // At the main screen `a` would open a lookup and Esc would end the program, so either would show
  // if the key were passed on. The loop starts a new machine for each key.
  for (const char* key : {"a", "\x1b", "U"}) {
    Start();
    Type(key);
    EXPECT_TEXT(5, 50, "RizoDivez") << key;
    EXPECT_FALSE(pc().finished()) << key;
    EXPECT_EQ(Char(12, 34), ' ') << key << ": no lookup started";
  }
}

TEST_F(MainLoop, CommandLettersInEitherCaseAndF1OthersIgnored) {
  StartAtMainMenu();
  Type("x");
  // Row 12, column 34 is where the area-code question begins, so a blank there means no question
  // was opened.
  EXPECT_EQ(Char(12, 34), ' ');
  EXPECT_TEXT(5, 50, "RizoDivez");
  Type("a");
  EXPECT_TEXT(12, 34, "What is the Area Code number? ");
  Press("Esc");
  Type("A");
  EXPECT_TEXT(12, 34, "What is the Area Code number? ");
  Press("Esc");
  Press("F1");
  EXPECT_TEXT(10, 45, "Choose a Help Topic");
}

TEST_F(MainLoop, EscClearsTheScreenUnlessStartedWithDc) {
  StartAtMainMenu();
  Press("Esc");
  ASSERT_TRUE(pc().finished());
  EXPECT_EQ(pc().exit_code(), 0);
  EXPECT_TRUE(RowIsBlank(5, 1, 80, 0x07));
  EXPECT_TRUE(RowIsBlank(1, 1, 80, 0x07));

  // The option is found in either case and also after another word. With it, the main screen is
  // left standing after the exit.
  for (const char* tail : {" /dc", " x /DC"}) {
    StartAtMainMenu(tail);
    Press("Esc");
    ASSERT_TRUE(pc().finished()) << tail;
    EXPECT_TEXT(5, 50, "RizoDivez") << tail;
  }
}

TEST_F(MainLoop, MissingDataFileEndsWithItsNameAfterTwoSecondsOrAKey) {
  RemoveFile("AREACOD1.DAT");
  Start();
  Type(" ");
  EXPECT_TEXT(11, 11, " Missing the file AREACOD1.DAT  Copy it from your master disk.");
  // Looks at the first tone alone and leaves open whether others follow.
  EXPECT_EQ(Tones().front(), 400u);
  ASSERT_FALSE(pc().finished());
  // 1500 ms falls short of the two seconds; the further 700 ms make 2200 and pass them.
  WaitMs(1500);
  EXPECT_FALSE(pc().finished());
  WaitMs(700);
  EXPECT_TRUE(pc().finished());
  EXPECT_NE(pc().exit_code(), 0);

  // Starts a new machine on the same folder, where the file is still missing.
  Start();
  Type(" ");
  Type("q");
  EXPECT_TRUE(pc().finished()) << "a key ends the wait at once";
}

struct BadFileCase {
  const char* file;
  const char* content;  // nullptr: the file is removed
  friend void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.file << (c.content ? " unreadable" : " missing");
  }
};

// Runs the same check for files that are absent and files that cannot be parsed, since the program
// shows one message for both.
class BadDataFile : public CallzoneTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadDataFile, IsNamedInTheMissingFileMessage) {
  const BadFileCase& c = GetParam();
  if (c.content) {
    WriteFile(c.file, c.content);
  } else {
    RemoveFile(c.file);
  }
  // Here the key at the title screen leads to the error message instead of the main menu.
  StartAtMainMenu();
  std::string expected =
      std::string(" Missing the file ") + c.file + "  Copy it from your master disk.";
  EXPECT_EQ(Text(11, 11, static_cast<int>(expected.size())), expected);
}

// The contents fail in different ways: a word where the country code belongs, an area record
// without its state, and a zone setting without its third item.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDataFile,
    ::testing::Values(BadFileCase{"STATCOD1.DAT", nullptr},
                      BadFileCase{"COUNCODE.DAT", "\"h\"\r\nFrance,thirty-three,1\r\n"},
                      BadFileCase{"AREACOD1.DAT", "\"h\"\r\n212,entire,-5\r\n"},
                      BadFileCase{"TIMEZONE.CFG", nullptr},
                      BadFileCase{"TIMEZONE.CFG", "9,\" Central     \"\r\n"}));

struct ClockCase {
  int hour, minute;
  const char* zone_file;
  const char* line;
  friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }
};

class ClockLine : public CallzoneTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockLine, ShowsTwelveHourTimeAndZone) {
  const ClockCase& c = GetParam();
  // Clock and zone file are set before the start, as the program takes both from the machine it
  // starts in.
  SetClock(1992, 2, 12, c.hour, c.minute);
  WriteFile("TIMEZONE.CFG", c.zone_file);
  StartAtMainMenu();
  EXPECT_EQ(Text(6, 3, static_cast<int>(std::string(c.line).size())), c.line);
  // Nothing of the stored placeholder "8:51    Central Time" or of a longer line stands after it.
  EXPECT_EQ(Text(6, 3, 24), c.line + std::string(24 - std::string(c.line).size(), ' '));
}

// Hour 0 shows as 12 am and hour 12 as 12 pm. The Greenwich row shows its number with the sign
// turned round, so a stored 5 appears as -5 and -3 as 3, while Central shows its name without a
// number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockLine,
    ::testing::Values(ClockCase{0, 15, "9,\" Central     \",6\r\n", " 12:15 am Central Time "},
                      ClockCase{12, 15, "9,\" Central     \",6\r\n", " 12:15 pm Central Time "},
                      ClockCase{13, 7, "9,\" Central     \",6\r\n", " 1:07 pm Central Time "},
                      ClockCase{9, 40, "14,\" Greenwich \",5\r\n", " 9:40 am Greenwich -5"},
                      ClockCase{9, 40, "14,\" Greenwich \",0\r\n", " 9:40 am Greenwich 0"},
                      ClockCase{9, 40, "14,\" Greenwich \",-3\r\n", " 9:40 am Greenwich 3"}));

}  // namespace
}  // namespace callzone
