// The reader's start-up, title bar, Noticeboard heading, ends and messages.

#include "viewer/tests/viewer_fixture.h"

namespace viewer::testing {
namespace {

TEST_F(ViewerTest, WithoutTheShellTheTitleIsTheParameterAsTypedAndTheEndClearsTheScreen) {
  WriteFile("README.TXT", NumberedLines(3));
  Start(" readme.txt");
  EXPECT_TRUE(ScreenIs("viewer/tests/screens/without_shell.scr"));
  pc->Press("Esc");
  ASSERT_TRUE(pc->finished());
  EXPECT_EQ(pc->exit_code(), 0);
  EXPECT_EQ(pc->Row(4), std::string(80, ' '));
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(ViewerTest, OnAMonochromeScreenThePictureIsSeenUnderTheMonoTexts) {
  config.pc.machine.monochrome = true;
  WriteFile("README.TXT", NumberedLines(3));
  Start(" readme.txt", Shell{"Readme", 7});
  EXPECT_TRUE(ScreenIs("viewer/tests/screens/monochrome.scr"));
}

TEST_F(ViewerTest, ANameWithBlanksComesQuotedAndShowsAsGiven) {
  WriteFile("My Long Article.text", "long names work\r\n");
  // The quotes keep the blanks in the name; what follows the closing quote is not part of it.
  Start(" \"My Long Article.text\" ignored");
  EXPECT_EQ(pc->Text(4, 16, 20), "My Long Article.text");
  EXPECT_EQ(Line(0), "long names work");
}

TEST_F(ViewerTest, ThePictureAroundTheWindowIsTheReadersOwn) {
  WriteFile("A.TXT", "text\r\n");
  Start(" A.TXT");
  EXPECT_TRUE(ScreenIs("viewer/tests/screens/picture.scr"));
}

TEST_F(ViewerTest, AltXEndsToo) {
  WriteFile("A.TXT", "text\r\n");
  Start(" A.TXT");
  pc->Press("F1");          // no help: nothing visible
  pc->Press("Ctrl+Break");  // ends the browser's loop, which the reader runs again
  EXPECT_FALSE(pc->finished());
  EXPECT_EQ(Line(0), "text");
  pc->Press("Alt+X");
  EXPECT_TRUE(pc->finished());
}

TEST_F(ViewerTest, WithTheShellTheItemTitleAndIssueNumberShowAndTheMenuMessageStays) {
  WriteFile("CARS.TXT", NumberedLines(3));
  Start(" CARS.TXT", Shell{"Classic cars of the fifties", 7});
  EXPECT_EQ(pc->Text(1, 71, 7), "ISSUE 7");
  EXPECT_EQ(pc->Text(4, 16, 27), "Classic cars of the fifties");
  // With the shell, the end leaves the screen standing with this message on it, instead of
  // clearing it as a start without the shell does.
  pc->Press("Esc");
  ASSERT_TRUE(pc->finished());
  EXPECT_EQ(pc->Text(14, 27, 34), "One moment - going back to menu.. ");
  EXPECT_EQ(pc->Attribute(14, 27), 0x4F);
  EXPECT_EQ(pc->Text(1, 2, 8), "LUMENARY");  // the picture is left for the shell
  EXPECT_EQ(shell_service->calls(2), 1);
}

TEST_F(ViewerTest, IssueNumberZeroShowsNoIssueText) {
  WriteFile("A.TXT", "text\r\n");
  Start(" A.TXT", Shell{"An article", 0});
  // The picture's solid blocks are still there, where the issue text would have been written over
  // them.
  EXPECT_EQ(pc->Text(1, 71, 5), "\xDB\xDB\xDB\xDB\xDB");
}

TEST_F(ViewerTest, AFileThatDoesNotExistBeepsAndSaysSoOnTheConsole) {
  // No key is pressed: the reader ends by itself during the start.
  Start(" MISSING.TXT");
  ASSERT_TRUE(pc->finished());
  EXPECT_EQ(pc->exit_code(), kExitCannotShow) << "a failing status, for the launcher to explain";
  EXPECT_EQ(Beeps(), 1);
  // The message went to the console; the end cleared the screen after it.
  EXPECT_EQ(pc->Row(1), std::string(80, ' '));
}

TEST_F(ViewerTest, AnEmptyFileBeepsAndNothingIsShown) {
  WriteFile("EMPTY.TXT", "");
  Start(" EMPTY.TXT", Shell{"Empty", 1});
  ASSERT_TRUE(pc->finished());
  // An empty file opens, but has no line to show, so it ends with the same status as a missing
  // one.
  EXPECT_EQ(pc->exit_code(), kExitCannotShow);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(pc->Text(14, 27, 34), "One moment - going back to menu.. ");
  EXPECT_NE(pc->Text(6, 14, 10), "          ");  // the window was never shown over the picture
}

TEST_F(ViewerTest, TooLittleMemoryForTwoPagesSaysSo) {
  // One byte less than the 12000 kept back plus two page records, the fewest the cache accepts.
  config.pc.machine.heap_bytes = 12000 + 2 * 4106 - 1;
  WriteFile("A.TXT", "text\r\n");
  Start(" A.TXT");
  ASSERT_TRUE(pc->finished());
  EXPECT_EQ(pc->exit_code(), kExitInsufficientMemory)
      << "a failure, which the menu does not paint over";
  // The message is still on the screen after the end, unlike the one for a missing file.
  EXPECT_EQ(pc->Text(1, 1, 19), "Insufficient memory");
}

TEST_F(ViewerTest, AFileErrorWhileBrowsingBeepsAndEndsTheReader) {
  WriteFile("LONG.TXT", NumberedLines(30000));  // far more than the first read brings in
  Start(" LONG.TXT");
  EXPECT_EQ(Line(0), "Line 1");
  pc->pc().dos().Unmount('C');  // the file's drive goes: its next page cannot be read
  // Going to the end needs pages that were not read before the drive went, so this key is the
  // first to meet the error.
  pc->Press("Ctrl+PgDn");
  ASSERT_TRUE(pc->finished());
  // The article had already been shown, so an error at this point ends with status 0, not with the
  // one for a file that cannot be shown.
  EXPECT_EQ(pc->exit_code(), 0);
  EXPECT_EQ(Beeps(), 1);
}

std::string Noticeboard() {
  std::string text = "THE NOTICEBOARD\r\n";
  for (int i = 0; i < 40; ++i) text += "filler line " + std::to_string(i) + "\r\n";
  text += "--- CARS AND OWNERS ---\r\nFor sale: a car.\r\n";
  for (int i = 0; i < 40; ++i) text += "more filler " + std::to_string(i) + "\r\n";
  return text;
}

TEST_F(ViewerTest, ANoticeboardSectionOpensAtItsHeadingHighlighted) {
  config.pc.machine.monochrome = true;  // only a monochrome screen shows the match differently
  WriteFile("NOTICE.TXT", Noticeboard());
  Start(" NOTICE.TXT", Shell{"Cars and owners", 3});
  // The title is in mixed case and the heading in capitals, so the search for the section ignores
  // case.
  EXPECT_EQ(Line(0), "--- CARS AND OWNERS ---");
  EXPECT_EQ(TextAttribute(0), 0x70);
  EXPECT_EQ(Line(1), "For sale: a car.");
  EXPECT_EQ(TextAttribute(1), 0x07);
  // The view has only moved within the whole file: the lines above the heading can still be
  // reached.
  pc->Press("Up");
  EXPECT_EQ(Line(0), "filler line 39");
}

// The search needs the parameter to be exactly NOTICE.TXT and the title to be something other than
// Noticeboard. Small letters or a drive in front are enough to turn it off, though DOS opens the
// same file.
TEST_F(ViewerTest, TheNoticeboardItselfAndOtherSpellingsAreNotSearched) {
  WriteFile("NOTICE.TXT", Noticeboard());
  Start(" NOTICE.TXT", Shell{"Noticeboard", 3});
  EXPECT_EQ(Line(0), "THE NOTICEBOARD");
  pc->Press("Esc");
  Start(" notice.txt", Shell{"Cars and owners", 3});
  EXPECT_EQ(Line(0), "THE NOTICEBOARD");
  pc->Press("Esc");
  Start(" C:NOTICE.TXT", Shell{"Cars and owners", 3});
  EXPECT_EQ(Line(0), "THE NOTICEBOARD");
}

// The section is looked for by the shell's title; without the shell there is none, and the file
// name takes its place in the title bar.
TEST_F(ViewerTest, WithoutTheShellNoticeTxtIsNotSearched) {
  WriteFile("NOTICE.TXT", Noticeboard());
  Start(" NOTICE.TXT");
  EXPECT_EQ(Line(0), "THE NOTICEBOARD");
  EXPECT_EQ(pc->Text(4, 16, 10), "NOTICE.TXT");
}

TEST_F(ViewerTest, ASectionNotFoundShowsTheStartWithOneBeep) {
  WriteFile("NOTICE.TXT", Noticeboard());
  Start(" NOTICE.TXT", Shell{"Boats for hire, with a title longer than thirty", 3});
  EXPECT_EQ(Line(0), "THE NOTICEBOARD");
  EXPECT_EQ(Beeps(), 1);
  // The title bar shows all 47 characters, whether or not the section was found.
  EXPECT_EQ(pc->Text(4, 16, 47), "Boats for hire, with a title longer than thirty");
}

}  // namespace
}  // namespace viewer::testing
