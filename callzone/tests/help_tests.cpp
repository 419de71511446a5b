// F1: the help menu, the two help files in the pager and the three built-in topics.
#include "callzone/tests/callzone_fixture.h"

namespace callzone {
namespace {

class Help : public CallzoneTest {
 protected:
  // Ten lines are fewer than the pager's 19 rows, 4 to 22, so such a file cannot scroll.
  std::string TenLines() {
    std::string text;
    for (int i = 1; i <= 10; ++i) text += "Line " + std::to_string(i) + "\r\n";
    return text;
  }
};

TEST_F(Help, MenuKeepsOnlyTheSelectionHintAndEsc) {
  StartAtMainMenu();
  Press("F1");
  EXPECT_TEXT(10, 45, "Choose a Help Topic");
  EXPECT_TEXT(17, 4, "Time Zone Numbers");
  EXPECT_TRUE(RowIsBlank(25, 1, 15, 0x00));
  EXPECT_TEXT(25, 26, "Press the Letter to make selection");
  // The cells are kept before the keys are typed, so that a change anywhere on the screen would
  // show.
  pc::DisplayView before = pc().Screen();
  Type("xq7");
  EXPECT_EQ(pc().Screen().cells, before.cells) << "other keys do nothing";
  Press("Esc");
  EXPECT_TEXT(5, 50, "RizoDivez");
}

TEST_F(Help, ProgramHelpOpensAtItsFirstLineEveryTime) {
  StartAtMainMenu();
  Press("F1");
  Type("c");
  EXPECT_TEXT(4, 31, "               RIZODIVEZ  HELP");
  EXPECT_EQ(Attr(8, 4), 0x37) << "the help menu is dimmed";
  EXPECT_EQ(Attr(8, 5), 0x73);
  EXPECT_TEXT(25, 37, " to scroll screen");
  // Two steps down move the text up two rows: the sentence that opens at row 7, as checked below,
  // now stands at row 5.
  Press("Down");
  Press("Down");
  EXPECT_TEXT(4, 31, "   ");
  EXPECT_TEXT(5, 31, " RizoDivez answers four questions about the");
  Press("Esc");
  EXPECT_TEXT(10, 45, "Choose a Help Topic");
  Type("c");
  EXPECT_TEXT(4, 31, "               RIZODIVEZ  HELP");
  EXPECT_TEXT(7, 31, " RizoDivez answers four questions about the")
      << "read afresh, not twice over";
  Press("End");
  // End puts the last line of the file on the window's bottom row, 22.
  EXPECT_TEXT(22, 31, " when you leave it.");
}

TEST_F(Help, BothTheMarkedRAndCChooseTheProgramHelp) {
  StartAtMainMenu();
  Press("F1");
  EXPECT_TEXT(8, 4, "Rizodivez");
  EXPECT_EQ(Attr(8, 4), 0x4E) << "R is the marked letter";
  for (const char* key : {"r", "R", "c"}) {
    Type(key);
    EXPECT_TEXT(4, 31, "               RIZODIVEZ  HELP") << key;
    // Esc in the pager goes back to the help menu, not the main menu, so the next key of the loop
    // is chosen from there.
    Press("Esc");
    EXPECT_TEXT(10, 45, "Choose a Help Topic") << key;
  }
}

TEST_F(Help, ShortFileLeavesBlankRowsAndTheEdgesSound) {
  // Replaces the shipped file in the test's own folder, before the program starts.
  WriteFile("UT_TIME.HLP", TenLines());
  StartAtMainMenu();
  Press("F1");
  Type("u");
  EXPECT_TEXT(4, 31, " Line 1 ");
  EXPECT_TEXT(13, 31, " Line 10 ");
  EXPECT_TRUE(RowIsBlank(14, 31, 78, 0x70));
  EXPECT_TRUE(RowIsBlank(22, 31, 78, 0x70));
  ClearTones();
  // With the whole file in view, Down sounds a single 1000 Hz tone, while Up plays the alert chime
  // twice.
  Press("Down");
  EXPECT_EQ(Tones(), std::vector<uint32_t>{1000});
  ClearTones();
  Press("Up");
  WaitMs(500);  // the keys are drained between the two chimes
  EXPECT_EQ(Tones(), (std::vector<uint32_t>{200, 400, 200, 200, 400, 200}));
  // With nothing below the window, End leaves the first line at the top.
  Press("End");
  EXPECT_TEXT(4, 31, " Line 1 ");
}

TEST_F(Help, DaylightThenMultiZoneLeavesOnlyTheMultiZoneText) {
  StartAtMainMenu();
  Press("F1");
  Type("d");
  EXPECT_TEXT(3, 32, "A word of caution with respect to Daylight");
  EXPECT_TEXT(23, 32, "You must make any necessary adjustments.");
  // The second topic is chosen while the first is still shown, with no Esc between them.
  Type("m");
  EXPECT_TEXT(3, 32, "There are some countries that because of their");
  EXPECT_TEXT(14, 32, "           Canada           -3.5/-8");
  EXPECT_TRUE(RowIsBlank(8, 31, 79, 0x77));
  // From these built-in texts Esc leads to the main menu, whereas the pager and the zone numbers
  // return to the help menu.
  Press("Esc");
  EXPECT_TEXT(5, 50, "RizoDivez");
}

TEST_F(Help, ZoneNumbersDownShowsPageTwoAndUpPageOne) {
  StartAtMainMenu();
  Press("F1");
  Type("z");
  EXPECT_TEXT(3, 4, "Time Zone Numbers");
  EXPECT_TEXT(6, 4, " Aleutians   Hawaii");
  EXPECT_TEXT(23, 36, "<Down Arrow>");
  EXPECT_TRUE(RowIsBlank(25, 25, 64, 0x00));
  EXPECT_TEXT(25, 72, "Esc Exit");
  // Down and Up switch whole pages here, and the hint on row 23 names the key that leads to the
  // other page.
  Press("Down");
  EXPECT_TEXT(6, 4, "Amsterdam   Athens");
  EXPECT_TEXT(23, 36, "<Up Arrow>");
  EXPECT_TRUE(RowIsBlank(12, 20, 79, 0x77)) << "nothing of page 1 is left";
  Press("Up");
  EXPECT_TEXT(6, 4, " Aleutians   Hawaii");
  Press("Esc");
  EXPECT_TEXT(10, 45, "Choose a Help Topic");
}

TEST_F(Help, MissingHelpFileEndsTheProgramWithAOneLineError) {
  // Removed before the start, yet the test can still open the help menu before choosing the topic.
  RemoveFile("CALLZONE.HLP");
  StartAtMainMenu();
  Press("F1");
  Type("c");
  ASSERT_TRUE(pc().finished());
  EXPECT_NE(pc().exit_code(), 0);
  EXPECT_TEXT(1, 1, "Run-time error: the help file CALLZONE.HLP cannot be opened.");
  // Row 2 in the plain attribute 0x07 shows that the error takes one line and that the former
  // screen is gone.
  EXPECT_TRUE(RowIsBlank(2, 1, 80, 0x07));
}

}  // namespace
}  // namespace callzone
