// The editing rules with a field that records what it shows: the cells it would hold, the cursor
// and the beeps.
#include "kit/line_editor.h"

#include <gtest/gtest.h>

#include <deque>

namespace kit {
namespace {

class RecordingField : public LineField {
 public:
  void Show(int index, std::string_view characters) override {
    // Blanks are added first because replace throws when the index lies beyond the end: one
    // character shown at index 4 of "ab" gives five cells, with blanks at 2 and 3.
    if (cells.size() < index + characters.size()) cells.resize(index + characters.size(), ' ');
    cells.replace(static_cast<size_t>(index), characters.size(), characters);
  }
  void PlaceCursor(int index) override { cursor = index; }
  void ShowMode(bool on) override { insert = on; }
  void Beep() override { ++beeps; }

  std::string cells;
  int cursor = -1;
  bool insert = false;
  int beeps = 0;
};

// Runs one EditLine call over a scripted list of keys. State and field come by reference, so a
// second call goes on from the text, position and cells the first one left.
EditEnd Edit(LineEditState& state, const LineEditRules& rules, RecordingField& field,
             std::initializer_list<Key> typed) {
  std::deque<Key> keys(typed);
  return EditLine(state, rules, field, [&] {
    // Calling front on an empty deque is undefined, so running out of keys fails the test and
    // answers Enter, which lets an edit that stops at Enter finish.
    if (keys.empty()) {
      ADD_FAILURE() << "the editor read past the keys";
      return key::kEnter;
    }
    Key key = keys.front();
    keys.pop_front();
    return key;
  });
}

// The cast keeps a character above 7Fh from turning negative where char is signed.
Key Char(char c) { return Key::Character(static_cast<uint8_t>(c)); }

TEST(LineEditor, OvertypeInsertDeleteAndBackspace) {
  LineEditRules rules;
  rules.max_length = 10;
  RecordingField field;
  LineEditState state{"abcd", 1, false};
  field.cells = "abcd";
  EditEnd end = Edit(state, rules, field,
                     {Char('X'), key::kIns, Char('Y'), key::kHome, key::kDel, key::kEnd,
                      key::kBackspace, key::kEnter});
  EXPECT_EQ(end.reason, EditEnd::Reason::kStopKey);
  EXPECT_EQ(end.key, key::kEnter);
  // aXcd -> aXYcd (insert) -> XYcd (Del at 0) -> XYc (Backspace at the end)
  EXPECT_EQ(state.text, "XYc");
  // The line was five characters long at its widest (aXYcd), so the two cells after XYc show that
  // the shortened line was blanked on the screen too.
  EXPECT_EQ(field.cells.substr(0, 5), "XYc  ");
  EXPECT_EQ(state.position, 3);
  EXPECT_TRUE(state.insert);
}

TEST(LineEditor, TypingPastTheEndFillsBlanksAndTheLastCellBeeps) {
  LineEditRules rules;
  rules.max_length = 5;
  RecordingField field;
  LineEditState state{"ab", 0, false};
  field.cells = "ab";
  // Three Rights go from 0 to 3, one past the end of "ab", so d lands in cell 3 and cell 2 becomes
  // a blank. Then e fills cell 4, the last, where the cursor stays.
  Edit(state, rules, field,
       {key::kRight, key::kRight, key::kRight, Char('d'), Char('e'), Char('f'), key::kRight,
        key::kEsc});
  EXPECT_EQ(state.text, "ab df") << "f overwrote e at the last cell";
  EXPECT_EQ(field.cells, "ab df");
  EXPECT_EQ(field.beeps, 3) << "e and f at the last cell, and Right there";
  EXPECT_EQ(field.cursor, 4);
}

TEST(LineEditor, InsertNeverGrowsPastTheMaximum) {
  LineEditRules rules;
  rules.max_length = 4;
  RecordingField field;
  LineEditState state{"abcd", 0, true};
  // X goes in at 0 and pushes the rest right; the d that would become a fifth character drops off.
  Edit(state, rules, field, {Char('X'), key::kEnter});
  EXPECT_EQ(state.text, "Xabc");
}

TEST(LineEditor, EdgeSignalsEndTheEditingInsteadOfBeeping) {
  LineEditRules rules;
  rules.max_length = 3;
  rules.edge_signals = true;
  RecordingField field;
  LineEditState state{"", 0, false};
  EXPECT_EQ(Edit(state, rules, field, {key::kLeft}).key, key::kLeft);
  EXPECT_EQ(Edit(state, rules, field, {key::kBackspace}).key, key::kBackspace);
  // No stop key is given: the third character itself has to end the call, or the editor would read
  // past the keys.
  EditEnd full = Edit(state, rules, field, {Char('a'), Char('b'), Char('c')});
  EXPECT_EQ(full.reason, EditEnd::Reason::kLineFull);
  EXPECT_EQ(state.text, "abc");
  // One past the last cell, unlike the beeping case above, where the cursor stays on the last
  // cell.
  EXPECT_EQ(state.position, 3);
  EXPECT_EQ(field.beeps, 0);
}

TEST(LineEditor, APrintableFirstKeyReplacesTheOfferedTextAnEditingKeyKeepsIt) {
  LineEditRules rules;
  rules.max_length = 20;
  rules.first_character_replaces = true;
  {
    RecordingField field;
    field.cells = "C:\\LMN42";
    LineEditState state{"C:\\LMN42", 8, false};
    // Only the first key replaces: D clears all eight old characters, the colon is then appended,
    // and six blanks cover what is left on the screen.
    Edit(state, rules, field, {Char('D'), Char(':'), key::kEnter});
    EXPECT_EQ(state.text, "D:");
    EXPECT_EQ(field.cells, "D:      ");
  }
  {
    RecordingField field;
    LineEditState state{"C:\\LMN42", 8, false};
    // Backspace comes first, so it takes off just the 2 and the offered text counts as accepted; 7
    // is appended.
    Edit(state, rules, field, {key::kBackspace, Char('7'), key::kEnter});
    EXPECT_EQ(state.text, "C:\\LMN47");
  }
}

TEST(LineEditor, NavigationAndIgnoredKeys) {
  LineEditRules rules;
  rules.max_length = 8;
  RecordingField field;
  LineEditState state{"hello", 2, false};
  Edit(
      state, rules, field,
      {key::kTab, key::kUp, key::kPgDn, key::kEnd, Char('!'), key::kHome, key::kLeft, key::kEnter});
  EXPECT_EQ(state.text, "hello!");
  EXPECT_EQ(state.position, 0);
  EXPECT_EQ(field.beeps, 1) << "Left at the first cell";
}

}  // namespace
}  // namespace kit
