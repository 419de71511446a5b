// Search, go to line, markers and the block, with the text-entry prompts.

#include <string>
#include <utility>
#include <vector>

#include "viewer/tests/viewer_fixture.h"

namespace viewer::testing {
namespace {

// For the commands that ask for text on row 25: they do nothing unless text_entry is on, and it
// has to be set before a test calls Start.
class EntryTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    settings.text_entry = true;
  }
  // Runs a whole search, checking that each prompt is up before it is answered. It does not suit
  // an empty text, because then the options are never asked for.
  void Find(const std::string& text, const std::string& options) {
    pc->Press("Ctrl+Q");
    pc->Press("Ctrl+F");
    EXPECT_EQ(pc->Text(25, 2, 12), "Search for: ");
    Answer(text);
    EXPECT_EQ(pc->Text(25, 2, 9), "Options: ");
    Answer(options);
  }
};

TEST_F(EntryTest, AabIsFoundInAaabAndTheFoundLineIsHighlighted) {
  config.pc.machine.monochrome = true;
  // After "aa" matches at offset 1, the third a breaks the match. The search has to try again from
  // offset 2, where "aab" begins, and not go on behind the failed attempt.
  WriteFile("A.TXT", "first\r\nxaaab\r\nlast\r\n");
  Start(" A.TXT");
  Find("aab", "");
  EXPECT_EQ(Line(0), "xaaab");
  EXPECT_EQ(TextAttribute(0), 0x70);
  EXPECT_EQ(TextAttribute(1), 0x07);
  EXPECT_EQ(pc->Text(25, 20, 10), "PgUp, PgDn");  // the prompt row is put back
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(EntryTest, FindAgainGoesOnFromTheNextLineAndFindsEachLineOnce) {
  WriteFile("A.TXT", "start\r\nkey key key\r\nnothing\r\nkey again\r\nend\r\n");
  Start(" A.TXT");
  Find("key", "");
  EXPECT_EQ(Line(0), "key key key");
  // The search resumes at the line after the one found, so the other two keys on that line are
  // passed over.
  pc->Press("Ctrl+L");
  EXPECT_EQ(Line(0), "key again");
  pc->Press("Ctrl+L");
  EXPECT_EQ(Line(0), "key again");  // not found: the view stays, one beep
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(EntryTest, WholeFileBackwardsFindsTheLastOccurrenceIgnoringCase) {
  std::string text =
      "Alpha\r\n" + NumberedLines(50) + "ALPHA and alpha\r\n" + NumberedLines(3, "tail ");
  WriteFile("A.TXT", text);
  Start(" A.TXT");
  Find("alpha", "gbu");
  EXPECT_EQ(Line(0), "ALPHA and alpha");
  pc->Press("Up");
  EXPECT_EQ(Line(0), "Line 50");
  // The line number the search counted is right: going to line 1 and back counts from it.
  Find("alpha", "g");
  EXPECT_EQ(Line(0), "ALPHA and alpha");
}

TEST_F(EntryTest, AMatchThatEndsWithTheFilesLastByteIsFound) {
  // No break follows the last word, so the match ends on the file's final byte and the search has
  // to include it.
  WriteFile("A.TXT", "one\r\ntwo\r\nthe end");
  Start(" A.TXT");
  Find("end", "");
  EXPECT_EQ(Line(0), "the end");
}

TEST_F(EntryTest, AnEmptySearchTextDoesNothing) {
  WriteFile("A.TXT", NumberedLines(30));
  Start(" A.TXT");
  pc->Press("Ctrl+Q");
  pc->Press("Ctrl+F");
  Answer("");
  // The empty answer ends the command at once, so the second prompt never appears.
  EXPECT_NE(pc->Text(25, 2, 9), "Options: ");
  EXPECT_EQ(Line(0), "Line 1");
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(EntryTest, GoToLineAskedAgainAfterAnInvalidNumber) {
  WriteFile("A.TXT", NumberedLines(500));
  Start(" A.TXT");
  pc->Press("Ctrl+J");
  pc->Press("Ctrl+L");
  // The prompt comes filled in with the number of the current line.
  EXPECT_EQ(pc->Text(25, 2, 15), "Line number: 1 ");
  // Lines count from 1, so 0 is refused with a beep and the prompt stays for another answer.
  Answer("0");
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(pc->Text(25, 2, 13), "Line number: ");
  Answer("x");
  EXPECT_EQ(Beeps(), 2);
  // Blanks around the number are accepted.
  Answer("  420 ");
  EXPECT_EQ(Line(0), "Line 420");
  pc->Press("Ctrl+PgDn");
  pc->Press("Ctrl+J");
  pc->Press("Ctrl+L");
  Answer("$10");
  EXPECT_EQ(Line(0), "Line 16");
  pc->Press("Ctrl+J");
  pc->Press("Ctrl+L");
  Answer("$FFFFFFFF");  // -1
  EXPECT_EQ(Beeps(), 3);
  // The prompt is still open after the refused number; Esc leaves the prompt, not the reader.
  pc->Press("Esc");
  pc->Press("Ctrl+J");
  pc->Press("Ctrl+L");
  Answer("470");  // nearer the end than the top: counted back from the end
  EXPECT_EQ(Line(0), "Line 470");
  pc->Press("Ctrl+J");
  pc->Press("Ctrl+L");
  // Past the end: the file's last line, never the empty line after its last break.
  Answer("9999");
  EXPECT_EQ(Line(0), "Line 500");
  EXPECT_EQ(Line(1), "");
  pc->Press("Up");
  EXPECT_EQ(Line(0), "Line 499");
}

TEST_F(EntryTest, GoingPastTheEndShowsTheLastLineFromEveryStart) {
  const struct {
    std::string text;
    std::string first_key;  // where the count starts: the top, or the end counted before
    std::string last_line;
  } cases[] = {
      {NumberedLines(97), "", "Line 97"},
      {NumberedLines(97), "Ctrl+PgDn", "Line 97"},
      {NumberedLines(30) + "no break", "Ctrl+PgDn", "no break"},
      {"one\r\n", "", "one"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last_line + " after " + c.first_key);
    WriteFile("A.TXT", c.text);
    Start(" A.TXT");
    if (!c.first_key.empty()) pc->Press(c.first_key);
    // The second round starts with the view already on the last line, which must not move it off.
    for (const char* line : {"9999", "9999"}) {
      pc->Press("Ctrl+J");
      pc->Press("Ctrl+L");
      Answer(line);
      EXPECT_EQ(Line(0), c.last_line);
      EXPECT_EQ(Line(1), "");
    }
  }
}

TEST_F(ViewerTest, AMarkerSetTwiceOnTheSameLineIsClearedAndJumpsBringItBack) {
  WriteFile("A.TXT", NumberedLines(100));
  Start(" A.TXT");
  pc->Press("PgDn");
  pc->Press("Ctrl+K");
  pc->Type("2");
  EXPECT_EQ(pc->Character(6, 14), '2');
  EXPECT_EQ(pc->Attribute(6, 14), 0x0F);
  // The marker's digit is drawn over the first character of the line's row; the text is unchanged
  // and reappears once the marker is cleared.
  EXPECT_EQ(Line(0), "2ine 17");
  pc->Press("Ctrl+PgUp");
  pc->Press("Ctrl+Q");
  pc->Type("2");
  EXPECT_EQ(Line(0), "2ine 17");
  pc->Press("Ctrl+K");
  pc->Type("2");
  EXPECT_EQ(Line(0), "Line 17");
  pc->Press("Ctrl+PgUp");
  pc->Press("Ctrl+Q");
  pc->Type("2");
  EXPECT_EQ(Line(0), "Line 1");  // cleared: no jump
}

TEST_F(ViewerTest, TheBlockFromF7ToTheWindowsEndPrintsItsLinesAsTheyAre) {
  config.pc.machine.monochrome = true;
  WriteFile("A.TXT", NumberedLines(60) + "tab\there\r\n");
  Start(" A.TXT");
  pc->Press("Down");
  pc->Press("F7");
  pc->Press("Ctrl+B");
  pc->Press("Ctrl+K");  // the block ends after the window's last line
  EXPECT_EQ(TextAttribute(0), 0x0F);
  EXPECT_EQ(TextAttribute(16), 0x0F);
  pc->Press("Ctrl+K");
  pc->Press("Ctrl+P");
  std::string expected;
  for (int i = 2; i <= 18; ++i) expected += "Line " + std::to_string(i) + "\r\n";
  EXPECT_EQ(pc->printed(), expected);
  pc->Press("Ctrl+K");
  // Hiding keeps the block from being printed and also takes the highlight off its lines.
  pc->Press("Ctrl+H");  // hidden: nothing to print
  EXPECT_EQ(TextAttribute(0), 0x07);
  pc->Press("Ctrl+K");
  pc->Press("Ctrl+P");
  EXPECT_EQ(pc->printed(), expected);
}

TEST_F(ViewerTest, ABlockBeginBelowItsEndIsEmptyAndPrintsNothing) {
  WriteFile("A.TXT", NumberedLines(60));
  Start(" A.TXT");
  pc->Press("F8");  // end after line 1
  pc->Press("PgDn");
  pc->Press("F7");  // begin at line 17
  pc->Press("Ctrl+K");
  pc->Press("Ctrl+P");
  EXPECT_EQ(pc->printed(), "");
}

TEST_F(EntryTest, TheBlockIsWrittenToAFileAndTheConsoleIsRefused) {
  WriteFile("A.TXT", NumberedLines(5));
  Start(" A.TXT");
  // Both marks are set on the same line: the begin stands at its start and the end behind its
  // break, so the block is exactly that one line.
  pc->Press("F7");
  pc->Press("F8");
  pc->Press("Ctrl+K");
  pc->Press("Ctrl+W");
  EXPECT_EQ(pc->Text(25, 2, 18), "File to write to: ");
  Answer("PART.TXT");
  EXPECT_EQ(ReadFile("PART.TXT"), "Line 1\r\n");
  pc->Press("Ctrl+K");
  pc->Press("Ctrl+W");
  Answer("CON");
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(EntryTest, ABlockThatDoesNotFitLeavesTheFileItWouldReplaceAsItWas) {
  WriteFile("A.TXT", NumberedLines(40));
  WriteFile("PART.TXT", "kept words");
  Start(" A.TXT");
  pc->Press("F7");
  pc->Press("PgDn");
  pc->Press("F8");
  // With no free space the new contents cannot be stored, so the old file must not be given up
  // before the write has succeeded.
  ASSERT_TRUE(pc->pc().dos().SetFreeSpace('C', 0));
  pc->Press("Ctrl+K");
  pc->Press("Ctrl+W");
  Answer("PART.TXT");
  EXPECT_EQ(Beeps(), 1) << "the write's error";
  EXPECT_EQ(ReadFile("PART.TXT"), "kept words");
  // Neither of these files may stay behind in the folder after the failure.
  EXPECT_FALSE(fs::exists(folder / "VWNEW.$$$"));
  EXPECT_FALSE(fs::exists(folder / "VWOLD.$$$"));

  ASSERT_TRUE(pc->pc().dos().SetFreeSpace('C', std::nullopt));  // room again
  pc->Press("Ctrl+K");
  pc->Press("Ctrl+W");
  Answer("PART.TXT");
  std::string expected;
  for (int i = 1; i <= 17; ++i) expected += "Line " + std::to_string(i) + "\r\n";
  EXPECT_EQ(ReadFile("PART.TXT"), expected);
  // Still the one beep from the failed attempt: the second write is silent.
  EXPECT_EQ(Beeps(), 1);
}

// DOS asks "Abort, Retry, Fail?" on the console, over the reader: once the answer lets the reader
// go on, its whole screen is back (pointer and all) and the failed write beeps as others do.
TEST_F(EntryTest, AWriteProtectedDiskAsksAndTheScreenComesBackWhole) {
  const fs::path disk = folder.string() + "-a";
  fs::create_directories(disk);
  // The true makes the drive write-protected. It has to be in the configuration before Start.
  config.pc.dos.drives.push_back({'A', disk, true});
  WriteFile("A.TXT", NumberedLines(40));
  // Each character answers one question: f gives up at once, while r tries again, meets the same
  // error and is asked a second time before f ends it.
  const std::pair<const char*, int> cases[] = {{"f", 1}, {"rf", 2}};
  for (auto [answers, questions] : cases) {
    SCOPED_TRACE(answers);
    Start(" A.TXT");
    pc->Press("F7");
    pc->Press("Down");
    pc->Press("F8");
    // Takes characters and colours of all 25 rows, so a row restored with the wrong attributes
    // counts as a difference too.
    auto screen = [this] {
      std::vector<std::pair<std::string, std::vector<uint8_t>>> rows;
      for (int row = 1; row <= 25; ++row) {
        std::vector<uint8_t> attributes;
        for (int column = 1; column <= 80; ++column)
          attributes.push_back(pc->Attribute(row, column));
        rows.emplace_back(pc->Row(row), attributes);
      }
      return rows;
    };
    const auto before = screen();
    pc->Press("Ctrl+K");
    pc->Press("Ctrl+W");
    Answer("A:\\BLOCK.TXT");
    // The error and the question must be on the screen again for every answer, also after a retry.
    for (int asked = 0; asked < questions; ++asked) {
      std::string shown;
      for (const auto& row : screen()) shown += row.first + "\n";
      ASSERT_NE(shown.find("Write protect error writing drive A"), std::string::npos) << shown;
      ASSERT_NE(shown.find("Abort, Retry, Fail?"), std::string::npos) << shown;
      pc->Type(std::string(1, answers[asked]));
    }
    ASSERT_FALSE(pc->finished());
    EXPECT_EQ(screen(), before);
    EXPECT_FALSE(pc->Screen().cursor_visible);
    EXPECT_EQ(Beeps(), 1);
    pc->Press("Down");
    EXPECT_EQ(Line(0), "Line 3") << "the reader goes on";
    EXPECT_FALSE(fs::exists(disk / "BLOCK.TXT"));
  }
  fs::remove_all(disk);
}

TEST_F(EntryTest, AnotherFileOpensAndAMissingOneBeeps) {
  WriteFile("A.TXT", NumberedLines(5));
  WriteFile("B.TXT", "the other file\r\n");
  Start(" A.TXT");
  pc->Press("F3");
  EXPECT_EQ(pc->Text(25, 2, 15), "New file: A.TXT");
  Answer("NOPE.TXT");
  EXPECT_EQ(Beeps(), 1);
  // A name that cannot be opened leaves the current article on the screen.
  EXPECT_EQ(Line(0), "Line 1");
  // Ctrl+K Ctrl+N asks for a new file just as F3 does.
  pc->Press("Ctrl+K");
  pc->Press("Ctrl+N");
  Answer("B.TXT");
  EXPECT_EQ(Line(0), "the other file");
  EXPECT_EQ(Line(1), "");
}

TEST_F(ViewerTest, WithoutTextEntryTheAskingCommandsDoNothing) {
  WriteFile("A.TXT", NumberedLines(40));
  Start(" A.TXT");
  pc->Press("Ctrl+Q");
  pc->Press("Ctrl+F");
  pc->Press("Ctrl+J");
  pc->Press("Ctrl+L");
  pc->Press("F3");
  // The bottom row still shows the key help, so none of the commands put up a prompt, and the keys
  // that followed were not taken as its text.
  EXPECT_EQ(pc->Text(25, 20, 10), "PgUp, PgDn");
  EXPECT_EQ(Line(0), "Line 1");
  EXPECT_EQ(Beeps(), 0);
}

}  // namespace
}  // namespace viewer::testing
