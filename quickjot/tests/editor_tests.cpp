// The note editor driven by keys: typing, wrap, join, split, page moves, printing and help.

#include "quickjot/tests/quickjot_fixture.h"

namespace quickjot::testing {
namespace {

class EditorTest : public QuickjotTest {
 protected:
  static constexpr int kLastLineLength = 73;
  void SetUp() override {
    QuickjotTest::SetUp();
    Boot({"C:\\NOTES"});
    PopUp();
    ASSERT_TRUE(WindowShown());
  }
  std::string Trimmed(int r) const {
    std::string text = TextRow(r);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

TEST_F(EditorTest, ThirtyLineNoteThroughWrapJoinSplitAndPageMoves) {
  // 30 lines, one per Enter (overwrite mode: Enter only moves on).
  for (int i = 0; i < 30; ++i) pc->Type("line " + std::to_string(i) + "\r");
  EXPECT_EQ(Trimmed(12), "line 29") << "the window follows the cursor line by line";
  EXPECT_EQ(Trimmed(0), "line 17");

  pc->Press("PgUp");
  pc->Press("PgUp");
  EXPECT_EQ(Trimmed(0), "line 0");
  EXPECT_EQ(pc->Cursor().row, 9 + 2) << "line 2 is the current line after two pages up";

  // Insert mode: Enter splits "line 2" after "li".
  pc->Press("Home");
  pc->Press("Right");
  pc->Press("Right");
  pc->Press("Ins");
  pc->Type("\r");
  EXPECT_EQ(Trimmed(2), "li");
  EXPECT_EQ(Trimmed(3), "ne 2");
  // Backspace at the start joins them again, with one blank between.
  pc->Press("Backspace");
  EXPECT_EQ(Trimmed(2), "li ne 2");
  EXPECT_EQ(Trimmed(3), "line 3");

  // A word typed over the end of the line wraps into the next one, pushing it on.
  pc->Press("Down");
  pc->Press("End");
  std::string filler(64, 'x');
  // One key at a time, as a typist types: a burst would overrun the 15-key BIOS buffer.
  for (char c : " " + filler + " wrapped") pc->Type(std::string(1, c));
  EXPECT_EQ(Trimmed(3), "line 3 " + filler);
  EXPECT_EQ(Trimmed(4).substr(0, 7), "wrapped");
  EXPECT_EQ(Trimmed(4), "wrapped line 4") << "the cursor followed the word";
  EXPECT_EQ(pc->Cursor().row, 9 + 4);
  EXPECT_EQ(pc->Cursor().column, 6 + 7);

  pc->Press("PgDn");
  pc->Press("PgDn");
  pc->Press("PgDn");
  EXPECT_EQ(Trimmed(0), "line 26") << "the last page starts at line 26 of 40";
  EXPECT_EQ(Trimmed(13), "");
}

TEST_F(EditorTest, TrailingBlanksAreCutWhenTheCursorLeavesTheLine) {
  pc->Type("end.      ");
  pc->Press("Down");
  pc->Press("Up");
  pc->Press("End");
  pc->Type("!");
  EXPECT_EQ(TextRow(0).substr(0, 7), "end.  !");
}

TEST_F(EditorTest, F6AndF7OpenAndRemoveLines) {
  pc->Type("one\rtwo\r");
  pc->Press("Up");
  pc->Press("F6");
  EXPECT_EQ(Trimmed(1), "");
  EXPECT_EQ(Trimmed(2), "two");
  pc->Press("F7");
  pc->Press("F7");
  EXPECT_EQ(Trimmed(0), "one");
  EXPECT_EQ(Trimmed(1), "");
}

TEST_F(EditorTest, PrintingAnEmptyNoteSendsFortyLineEndsAndAFormFeed) {
  pc->Press("F5");
  EXPECT_EQ(pc->Text(14, 6, 73).find("Get printer ready and press SPACE to begin printing."), 10u);
  pc->Press("Esc");
  EXPECT_EQ(pc->printed(), "") << "Esc at the prompt prints nothing";
  pc->Press("F5");
  pc->Type(" ");
  std::string expected;
  for (int i = 0; i < 40; ++i) expected += "\r\n";
  expected += "\f";
  EXPECT_EQ(pc->printed(), expected);
  EXPECT_TRUE(WindowShown());
}

TEST_F(EditorTest, PrintedLinesKeepTabsAndTheWindowComesBackAsItWas) {
  // The editor types no tab; a note file written elsewhere can hold one.
  WriteFile(notes / "QJ1.NOT", "tabbed\r\na\tb\r\nsecond\r\n");
  pc->Press("F4");
  pc->Type("\r");
  pc->Press("Down");
  pc->Press("End");
  pc->Press("F5");
  pc->Type("p");
  EXPECT_EQ(pc->printed().substr(0, 13), "a\tb\r\nsecond\r\n");
  EXPECT_EQ(pc->Text(9, 6, 3), "a\tb");
  EXPECT_EQ(pc->Cursor().row, 10) << "cursor line and column as before";
  EXPECT_EQ(pc->Cursor().column, 6 + 6);
}

TEST_F(EditorTest, HelpScreenListsTheKeysUntilAnyKey) {
  pc->Type("kept");
  pc->Press("F1");
  EXPECT_TRUE(ScreenIs("quickjot/tests/screens/help.scr"));
  pc->Type("q");
  EXPECT_TRUE(WindowShown());
  EXPECT_EQ(Trimmed(0), "kept") << "the key that ends help is not typed";
  EXPECT_EQ(pc->Cursor().column, 6 + 4);
}

TEST_F(EditorTest, F9ClearsTheNote) {
  pc->Type("gone\rsoon");
  pc->Press("F9");
  EXPECT_EQ(Trimmed(0), "");
  EXPECT_EQ(Trimmed(1), "");
  EXPECT_EQ(pc->Cursor().row, 9);
}

TEST_F(EditorTest, PasteThatDoesNotFitCostsOneBeepNotOnePerCharacter) {
  auto refusal_beeps = [&] {
    int beeps = 0;
    for (const pc::ToneEvent& tone : pc->tones()) beeps += tone.hertz >= 495 && tone.hertz <= 505;
    return beeps;
  };
  for (int i = 0; i < 3; ++i) pc->Press("PgDn");  // the last line
  pc->Type(std::string(kLastLineLength - 1, 'f'));
  pc->ClearTones();
  pc->Type(std::string(240, 'p'));  // pasted into a full note
  EXPECT_EQ(refusal_beeps(), 1);
  EXPECT_EQ(TextRow(13), std::string(72, 'f') + "p");
  pc->Wait(1000);
  pc->Type("q");
  EXPECT_EQ(refusal_beeps(), 2) << "a refusal on its own still beeps";
  EXPECT_EQ(TextRow(13), std::string(72, 'f') + "q");
  pc->Press("Esc");
  EXPECT_FALSE(WindowShown());
}

}  // namespace
}  // namespace quickjot::testing
