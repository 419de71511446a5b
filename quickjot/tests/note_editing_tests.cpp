/*
 * Sets up lines of a note in memory, runs one editing operation on them and checks the text, the
 * cursor and the beeps that result, with no PC or keyboard involved. The operations work on a
 * shared note and window and report screen changes to a text area, which here is a plain grid of
 * characters. Because the grid changes just through those calls, comparing it with the note shows
 * whether the scrolling and redrawing kept up with the edit. Lines set by a test reach the note
 * alone, so RedrawText has to follow before the grid can be compared. A separate table of cases
 * covers the cutting of trailing blanks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quickjot/note_editing.h"

namespace quickjot {
namespace {

// The window's text rows as characters, changed only the way the screen is changed.
class GridArea : public TextArea {
 public:
  // ExpectScreenFollowsNote indexes these rows up to the window's text height, so that height must
  // not go above 14.
  std::vector<std::string> rows = std::vector<std::string>(14, std::string(kTextWidth, ' '));
  int beeps = 0;
  int flushes = 0;

  void ScrollUp(int row, int height) override {
    // Runs from the top down so that each row is read before it is overwritten. With row 2 and
    // height 3, row 2 takes row 3, row 3 takes row 4, and row 4 is blanked.
    for (int r = row; r < row + height - 1; ++r) rows[r] = rows[r + 1];
    rows[row + height - 1] = Blank();
  }
  void ScrollDown(int row, int height) override {
    // Runs from the bottom up, because going down would copy the first row over the whole block. A
    // height of 1 skips the loop and just blanks the row.
    for (int r = row + height - 1; r > row; --r) rows[r] = rows[r - 1];
    rows[row] = Blank();
  }
  void ShowRow(int row, std::string_view text) override {
    EXPECT_LE(text.size(), static_cast<size_t>(kTextWidth)) << "a line would run over the frame";
    rows[row] = Blank();
    // Cuts the text to the width even after the check above has failed, so the row keeps its
    // length and the later comparisons still work.
    rows[row].replace(0, std::min(text.size(), rows[row].size()), text.substr(0, kTextWidth));
  }
  // An index equal to the width changes nothing; a larger one makes std::string::replace throw.
  void BlankFrom(int row, int index) override {
    rows[row].replace(index, kTextWidth - index, kTextWidth - index, ' ');
  }
  void Beep() override { ++beeps; }
  void FlushKeys() override { ++flushes; }

 private:
  static std::string Blank() { return std::string(kTextWidth, ' '); }
};

class NoteEditingTest : public ::testing::Test {
 protected:
  NoteBuffer note;
  NoteWindow window;
  GridArea area;
  // Works on the three members above, so a test can change the note or window directly and the
  // next operation sees it. They are declared first because they have to exist before it.
  NoteEditing editing{note, window, area};

  void Set(int line, std::string_view text) { SetText(note.lines[line], text); }
  std::string Line(int line) const { return std::string(TextOf(note.lines[line])); }

  // What the window shows must be the visible lines of the note.
  void ExpectScreenFollowsNote() {
    // Compares at full width, padding the note's line with blanks. Trailing blanks in the note
    // therefore make no difference here, and tests that care about them compare Line as well.
    for (int row = 0; row < window.textHeight; ++row) {
      std::string shown = area.rows[row];
      std::string expected = Line(window.firstLine + row);
      expected.resize(kTextWidth, ' ');
      EXPECT_EQ(shown, expected) << "row " << row;
    }
  }
  // A line of words of exactly `length` characters ending in a full word.
  static std::string Words(const std::string& word, int length) {
    std::string text;
    while (static_cast<int>(text.size()) < length) text += (text.empty() ? "" : " ") + word;
    // The loop stops at or beyond the length and this cuts the rest: for "beta" and 71 it builds
    // 74 characters and drops three.
    return text.substr(0, length);
  }
};

struct TrimCase {
  const char* before;
  const char* after;
};
// Trailing blanks are cut to one, or to two after a full stop, question mark or exclamation mark.
class TrimLineCases : public ::testing::TestWithParam<TrimCase> {};
TEST_P(TrimLineCases, KeepOneBlankOrTwoAfterASentence) {
  NoteLine line;
  SetText(line, GetParam().before);
  TrimLine(line);
  EXPECT_EQ(TextOf(line), GetParam().after);
}
// "yes! " keeps its single blank because trimming never adds any, and a line of nothing but blanks
// keeps two.
INSTANTIATE_TEST_SUITE_P(Lines, TrimLineCases,
                         ::testing::Values(TrimCase{"word    ", "word "},
                                           TrimCase{"end.    ", "end.  "},
                                           TrimCase{"why?   ", "why?  "},
                                           TrimCase{"yes! ", "yes! "}, TrimCase{"     ", "  "},
                                           TrimCase{"none", "none"}, TrimCase{"", ""}));

TEST_F(NoteEditingTest, FullLineMovesItsLastWordOnAndTheCursorFollows) {
  Set(0, std::string(68, 'a') + " word");
  Set(1, "next line");
  editing.RedrawText();
  note.column = kTextWidth;  // the field editor reports a full line with the position past its end
  editing.WrapLine();
  EXPECT_EQ(Line(0), std::string(68, 'a'));
  EXPECT_EQ(Line(1), "word next line");
  EXPECT_EQ(note.currentLine, 1);
  EXPECT_EQ(note.column, 4);
  ExpectScreenFollowsNote();
}

TEST_F(NoteEditingTest, WrapInInsertModeKeepsAnEmptyLineAsAParagraphBreak) {
  note.insertMode = 1;
  Set(0, std::string(68, 'a') + " word");
  Set(2, "next paragraph");
  editing.RedrawText();
  note.column = kTextWidth;
  editing.WrapLine();
  EXPECT_EQ(Line(1), "word ");
  EXPECT_EQ(Line(2), "");
  EXPECT_EQ(Line(3), "next paragraph");
  ExpectScreenFollowsNote();
}

TEST_F(NoteEditingTest, WrapPushesWordsOnThroughFollowingLinesInOrder) {
  std::vector<std::string> lines = {Words("alpha", 73), Words("beta", 71), Words("gamma", 71),
                                    "end"};
  for (size_t i = 0; i < lines.size(); ++i) Set(static_cast<int>(i), lines[i]);
  editing.RedrawText();
  note.column = kTextWidth;
  editing.WrapLine();
  std::string before, after;
  for (const std::string& l : lines) before += l + " ";
  for (int i = 0; i < kNoteLines; ++i) {
    EXPECT_LE(Line(i).size(), static_cast<size_t>(kTextWidth));
    // Counts a line end as one blank unless the line already ends in one, so the comparison
    // ignores where the lines were broken.
    if (!Line(i).empty()) after += Line(i) + (Line(i).back() == ' ' ? "" : " ");
  }
  EXPECT_EQ(after, before) << "every word is kept, in order";
  EXPECT_NE(Line(3), "end") << "the push ran on through every full line to the last";
  ExpectScreenFollowsNote();
}

TEST_F(NoteEditingTest, FullLineWithoutBlankGoesToTheNextLineWithoutMovingText) {
  for (int insert : {0, 1}) {
    SCOPED_TRACE(insert);
    editing.ClearNote();
    // Set after ClearNote, so the mode under test holds whatever the clearing does to it.
    note.insertMode = static_cast<int16_t>(insert);
    Set(0, std::string(73, 'x'));
    Set(1, "below");
    editing.RedrawText();
    note.column = kTextWidth;
    editing.WrapLine();
    EXPECT_EQ(Line(0), std::string(73, 'x'));
    EXPECT_EQ(note.currentLine, 1);
    EXPECT_EQ(note.column, 0);
    EXPECT_EQ(Line(1), insert ? "" : "below");
    EXPECT_EQ(Line(2), insert ? "below" : "");
    ExpectScreenFollowsNote();
  }
}

TEST_F(NoteEditingTest, FullLastLineOnlyBeeps) {
  note.currentLine = 39;
  Set(39, std::string(68, 'a') + " word");
  note.column = kTextWidth;
  editing.WrapLine();
  EXPECT_EQ(note.column, 72);
  EXPECT_EQ(area.beeps, 1);
  EXPECT_EQ(Line(39), std::string(68, 'a') + " word");
}

TEST_F(NoteEditingTest, BackspaceAtTheStartJoinsWithOneBlankBetween) {
  struct JoinCase {
    const char* above;
    const char* line;
    const char* joined;
    int column;
  };
  // A blank is put in just when the upper line does not end in one and the lower line has text.
  // The cursor lands where the upper line ended before the join: 5 for "Hello", 8 for "Hello.  ".
  for (const JoinCase& c :
       {JoinCase{"Hello", "World", "Hello World", 5},
        JoinCase{"Hello.  ", "World", "Hello.  World", 8},
        JoinCase{"Hello ", "World", "Hello World", 6}, JoinCase{"Hello", "", "Hello", 5}}) {
    SCOPED_TRACE(c.joined);
    editing.ClearNote();
    Set(0, c.above);
    Set(1, c.line);
    Set(2, "third");
    editing.RedrawText();
    note.currentLine = 1;
    editing.JoinWithPrevious();
    EXPECT_EQ(Line(0), c.joined);
    EXPECT_EQ(Line(1), "third");
    EXPECT_EQ(note.currentLine, 0);
    EXPECT_EQ(note.column, c.column);
    ExpectScreenFollowsNote();
  }
}

TEST_F(NoteEditingTest, JoiningAFullLineKeepsEveryLineInsideTheWindow) {
  Set(0, std::string(73, 'p'));
  Set(1, "q");
  editing.RedrawText();
  note.currentLine = 1;
  editing.JoinWithPrevious();
  for (int i = 0; i < kNoteLines; ++i) EXPECT_LE(Line(i).size(), static_cast<size_t>(kTextWidth));
  // 73 letters, a blank and "q" would need 75 columns, so the join ends with both lines as they
  // were.
  EXPECT_EQ(Line(0), std::string(73, 'p'));
  EXPECT_EQ(Line(1), "q");
  ExpectScreenFollowsNote();
}

TEST_F(NoteEditingTest, BackspaceAtTheStartOfTheFirstLineBeeps) {
  Set(0, "only");
  editing.JoinWithPrevious();
  EXPECT_EQ(area.beeps, 1);
  EXPECT_EQ(Line(0), "only");
}

TEST_F(NoteEditingTest, EnterSplitsOnlyInInsertMode) {
  Set(0, "abcdef");
  Set(1, "next");
  editing.RedrawText();
  note.column = 3;
  editing.SplitLine();
  EXPECT_EQ(Line(0), "abcdef") << "overwrite mode only moves";
  EXPECT_EQ(note.currentLine, 1);
  EXPECT_EQ(note.column, 0);

  // Puts the cursor back at the same place, so that insert mode is the one difference from the
  // split above.
  note.currentLine = 0;
  note.column = 3;
  note.insertMode = 1;
  editing.SplitLine();
  EXPECT_EQ(Line(0), "abc");
  EXPECT_EQ(Line(1), "def");
  EXPECT_EQ(Line(2), "next");
  ExpectScreenFollowsNote();

  note.currentLine = 2;
  // "next" has 4 characters, so nothing lies to the right of column 20 and the split just opens an
  // empty line below.
  note.column = 20;  // beyond the end of the text
  editing.SplitLine();
  EXPECT_EQ(Line(2), "next");
  EXPECT_EQ(Line(3), "");
  EXPECT_EQ(note.currentLine, 3);
  ExpectScreenFollowsNote();
}

TEST_F(NoteEditingTest, PageDownStopsAtTheLastLineAndLastPage) {
  note.currentLine = 30;
  window.firstLine = 20;
  editing.PageDown();
  EXPECT_EQ(note.currentLine, 39);
  EXPECT_EQ(window.firstLine, 26);
  editing.PageUp();
  EXPECT_EQ(note.currentLine, 25);
  EXPECT_EQ(window.firstLine, 12);
  editing.PageUp();
  editing.PageUp();
  EXPECT_EQ(note.currentLine, 0);
  EXPECT_EQ(window.firstLine, 0);
}

TEST_F(NoteEditingTest, InsertOrDeleteOnTheLastLineEmptiesIt) {
  Set(38, "keep");
  Set(39, "last");
  window.firstLine = 26;
  editing.RedrawText();
  editing.InsertLine(39);
  EXPECT_EQ(Line(39), "");
  EXPECT_EQ(Line(38), "keep");
  Set(39, "again");
  editing.DeleteLine(39);
  EXPECT_EQ(Line(39), "");
  ExpectScreenFollowsNote();
}

TEST_F(NoteEditingTest, ThirtyLineNoteScrollsLineByLineAndStaysOnScreen) {
  for (int i = 0; i < 30; ++i) Set(i, "line " + std::to_string(i));
  editing.RedrawText();
  for (int i = 0; i < 29; ++i) editing.LineDown();
  EXPECT_EQ(note.currentLine, 29);
  // The window moves just far enough to keep the cursor on its bottom row: 29 - 13 = 16.
  EXPECT_EQ(window.firstLine, 16);
  ExpectScreenFollowsNote();
  editing.InsertLine(20);
  Set(20, "inserted");
  editing.RedrawText();
  editing.DeleteLine(25);
  EXPECT_EQ(Line(25), "line 25");
  ExpectScreenFollowsNote();
  for (int i = 0; i < 20; ++i) editing.LineUp();
  EXPECT_EQ(note.currentLine, 9);
  EXPECT_EQ(window.firstLine, 9);
  ExpectScreenFollowsNote();
  for (int i = 0; i < 10; ++i) editing.LineUp();
  EXPECT_EQ(note.currentLine, 0);
  EXPECT_EQ(area.beeps, 1) << "the move past the first line is refused";
  editing.LeftAtStart();
  EXPECT_EQ(area.beeps, 2);
  editing.RightAtEnd();
  EXPECT_EQ(note.currentLine, 1);
  editing.LeftAtStart();
  EXPECT_EQ(note.currentLine, 0);
  // Moving left off the start of a line goes to the last column of the line above, not to the end
  // of its text.
  EXPECT_EQ(note.column, 72);
}

TEST_F(NoteEditingTest, ReflowDropsWhatIsPushedPastTheLastLine) {
  for (int i = 0; i < kNoteLines; ++i) Set(i, Words("fill", 72));
  editing.Reflow(0, "extra");
  for (int i = 0; i < kNoteLines; ++i) EXPECT_LE(Line(i).size(), static_cast<size_t>(kTextWidth));
  EXPECT_EQ(Line(0).substr(0, 6), "extra ");
}

}  // namespace
}  // namespace quickjot
