// The browser's display and movement: paging, the text model's edge cases, hex, scrolling, the
// page cache and the mouse on the scroll bar.

#include "viewer/tests/viewer_fixture.h"

namespace viewer::testing {
namespace {

TEST_F(ViewerTest, TwoLinesPageDownToTheEmptyLineAfterThemAndBack) {
  WriteFile("TWO.TXT", "first\r\nsecond\r\n");
  Start(" TWO.TXT");
  pc->Press("PgDn");
  for (int r = 0; r < 17; ++r) EXPECT_EQ(Line(r), "") << r;
  pc->Press("PgUp");
  EXPECT_EQ(Line(0), "first");
  EXPECT_EQ(Line(1), "second");
}

TEST_F(ViewerTest, PageDownMovesSixteenLinesAndTheLastLineWithoutABreakShows) {
  std::string text = NumberedLines(40) + "the end";
  WriteFile("A.TXT", text);
  Start(" A.TXT");
  pc->Press("PgDn");
  EXPECT_EQ(Line(0), "Line 17");
  pc->Press("Ctrl+PgDn");
  // The count ends on a line after the last, that starts past the last byte: it is the bottom row.
  EXPECT_EQ(Line(15), "the end");
  EXPECT_EQ(Line(14), "Line 40");
  EXPECT_EQ(Line(16), "");
  pc->Press("Ctrl+PgUp");
  EXPECT_EQ(Line(0), "Line 1");
  pc->Press("Down");
  EXPECT_EQ(Line(0), "Line 2");
  EXPECT_EQ(Line(16), "Line 18");
  pc->Press("Up");
  EXPECT_EQ(Line(0), "Line 1");
  EXPECT_EQ(Line(16), "Line 17");
}

TEST_F(ViewerTest, ALoneLfShowsItsGlyphAndBreaksNoLineWhileCtrlZShowsBlank) {
  WriteFile("A.TXT", "one\ntwo\r\nsub\x1Astitute\r\n");
  Start(" A.TXT");
  EXPECT_EQ(Line(0), "one\ntwo");
  EXPECT_EQ(Line(1), "sub stitute");
}

TEST_F(ViewerTest, ATabAtColumn57FillsTheWindowAndHidesTheNextCharacter) {
  WriteFile("A.TXT", std::string(56, 'x') + "\tY\r\n" + "a\tb\r\n");
  Start(" A.TXT");
  EXPECT_EQ(TextRow(0), std::string(56, 'x') + "     ");
  EXPECT_EQ(Line(1), "a       b");
  pc->Press("Ctrl+Q");
  pc->Press("Ctrl+T");  // tabs as their glyph
  EXPECT_EQ(Line(1), "a\tb");
  EXPECT_EQ(Line(0), std::string(56, 'x') + "\tY");
}

TEST_F(ViewerTest, StrippingTheHighBitEnds8DhLinesAndHexShowsMaskedCharacters) {
  WriteFile("A.TXT",
            "\xC1\xC2\x8D\x8A"
            "next\x01\x7F");
  Start(" A.TXT");
  EXPECT_EQ(Line(0), "\xC1\xC2\x8D\x8Anext\x01\x7F");
  pc->Press("Ctrl+Q");
  pc->Press("Ctrl+H");
  EXPECT_EQ(Line(0), "AB");
  EXPECT_EQ(Line(1), "next\x01\x7F");
  pc->Press("Ctrl+H");  // hex display
  EXPECT_EQ(Line(0).substr(0, 6), "000000");
  EXPECT_EQ(TextRow(0).substr(9, 29), "C1 C2 8D 8A 6E 65 78 74 01 7F");
  EXPECT_EQ(TextRow(0).substr(59, 2), "AB");
  // 61 columns show columns 1-61 of the 75-column hex line: scroll to see the characters.
  pc->Press("End");
  EXPECT_EQ(Line(0).substr(Line(0).size() - 10), "AB..next..");
}

TEST_F(ViewerTest, HexTwiceComesBackToTheLineHoldingTheHexRowAndClearsMarkers) {
  WriteFile("A.TXT", NumberedLines(100, "Text line number "));
  Start(" A.TXT");
  for (int i = 0; i < 30; ++i) pc->Press("Down");
  EXPECT_EQ(Line(0), "Text line number 31");
  pc->Press("Ctrl+K");
  pc->Type("1");
  EXPECT_EQ(pc->Character(6, 14), '1');
  pc->Press("Ctrl+H");
  pc->Press("Backspace");
  // Line 31 starts at 621; its hex row begins at 608, in line 30.
  EXPECT_EQ(Line(0), "Text line number 30");
  EXPECT_EQ(pc->Character(6, 14), 'T');
}

TEST_F(ViewerTest, ScrollingRightStopsAt999AndAHexOffsetOf75LeavesRowsBlank) {
  WriteFile("A.TXT", std::string(1100, 'a') + "Z\r\n");
  Start(" A.TXT");
  for (int i = 0; i < 101; ++i) pc->Press("Ctrl+Right");
  EXPECT_EQ(Line(0), std::string(61, 'a'));  // columns 1000-1060
  pc->Press("Right");
  EXPECT_EQ(Line(0), std::string(61, 'a'));
  pc->Press("Home");
  pc->Press("Ctrl+H");
  for (int i = 0; i < 8; ++i) pc->Press("Ctrl+Right");
  EXPECT_EQ(Line(0), "");
}

TEST_F(ViewerTest, TwoPageRecordsServeALongFileCorrectly) {
  config.pc.machine.heap_bytes = 12000 + 2 * 4106;
  std::string text;
  for (int i = 1; i <= 2000; ++i) text += "row " + std::to_string(i) + " of a long file\r\n";
  WriteFile("LONG.TXT", text);
  Start(" LONG.TXT");
  for (int page = 0; page < 100; ++page) pc->Press("PgDn");
  EXPECT_EQ(Line(0), "row 1601 of a long file");
  pc->Press("Ctrl+PgDn");
  EXPECT_EQ(Line(15), "row 2000 of a long file");
  for (int page = 0; page < 60; ++page) pc->Press("PgUp");
  EXPECT_EQ(Line(0), "row 1025 of a long file");
}

TEST_F(ViewerTest, TheMouseOnTheScrollBarPagesAndJumps) {
  WriteFile("A.TXT", NumberedLines(400));
  Start(" A.TXT");
  Click({22, 76});  // the down arrow pages
  EXPECT_EQ(Line(0), "Line 17");
  Click({6, 76});
  EXPECT_EQ(Line(0), "Line 1");
  // The track's last row stands for the end of the file: the empty line after the last break
  // comes to the top.
  Click({21, 76});
  EXPECT_EQ(Line(0), "");
  Click({7, 76});  // its first row: the top
  EXPECT_EQ(Line(0), "Line 1");
  Click({10, 40}, 2);  // the right button ends Process, and the loop runs it again
  EXPECT_FALSE(pc->finished());
}

TEST_F(ViewerTest, AClickOnAnArrowIsOneStepAndAHeldOneRepeatsAfterAFirstDelay) {
  WriteFile("A.TXT", NumberedLines(400));
  Start(" A.TXT");
  pc->Mouse({22, 76}, 1);  // the down arrow, held as long as a click takes
  pc->Wait(120);
  pc->Mouse({22, 76}, 0);
  EXPECT_EQ(Line(0), "Line 17") << "one page";
  pc->Mouse({22, 76}, 1);
  pc->Wait(1000);
  pc->Mouse({22, 76}, 0);
  ASSERT_EQ(Line(0).rfind("Line ", 0), 0u) << Line(0);
  EXPECT_GT(std::stoi(Line(0).substr(5)), 33 + 16) << "held: it repeats, page after page";
}

TEST_F(ViewerTest, ADragOfTheSliderReleasedOffTheBarEndsThere) {
  WriteFile("A.TXT", NumberedLines(400));
  Start(" A.TXT");
  pc->Mouse({7, 76}, 1);   // a press on the track's first row
  pc->Mouse({13, 41}, 1);  // dragged off the bar
  pc->Mouse({13, 41}, 0);  // and let go there
  const std::string top = Line(0);
  pc->Mouse({20, 41}, 1);  // a later press in the text, held a moment
  pc->Wait(100);
  pc->Mouse({20, 41}, 0);
  EXPECT_EQ(Line(0), top) << "the bar is not held any more";
}

}  // namespace
}  // namespace viewer::testing
