// A file without CRs (a Linux text file) read with its lines ended by LF: the display, moving,
// counting, finding, going to a line, printing and the block on those lines; a file with CRs keeps
// the DOS rule, lone LFs and all.

#include "viewer/tests/viewer_fixture.h"

namespace viewer::testing {
namespace {

// "Line 1\n", "Line 2\n", ...
std::string LfLines(int count, const std::string& prefix = "Line ") {
  std::string text;
  for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "\n";
  return text;
}

class LfFileTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    settings.text_entry = true;
  }
  void Ask(const char* first, const char* second, const std::string& answer) {
    pc->Press(first);
    pc->Press(second);
    Answer(answer);
  }
};

TEST_F(LfFileTest, EachLineShowsOnItsOwnRowAndMovingAndCountingGoByThem) {
  WriteFile("A.TXT", LfLines(40) + "\nthe end");
  Start(" A.TXT");
  EXPECT_EQ(Line(0), "Line 1");
  EXPECT_EQ(Line(16), "Line 17");
  pc->Press("PgDn");
  EXPECT_EQ(Line(0), "Line 17");
  pc->Press("Up");
  EXPECT_EQ(Line(0), "Line 16");
  pc->Press("Ctrl+PgDn");
  EXPECT_EQ(Line(15), "the end");
  EXPECT_EQ(Line(14), "") << "the empty line, LF LF";
  EXPECT_EQ(Line(13), "Line 40");
  pc->Press("Ctrl+PgUp");
  EXPECT_EQ(Line(0), "Line 1");
}

TEST_F(LfFileTest, FindAgainFindsEveryLineWithTheWordAndGoToLineCounts) {
  std::string text;
  for (int i = 1; i <= 5; ++i) text += LfLines(20, "text ") + "word " + std::to_string(i) + "\n";
  WriteFile("A.TXT", text);
  Start(" A.TXT");
  pc->Press("Ctrl+Q");
  pc->Press("Ctrl+F");
  Answer("word");
  Answer("");
  EXPECT_EQ(Line(0), "word 1");
  for (int i = 2; i <= 5; ++i) {
    pc->Press("Ctrl+L");
    EXPECT_EQ(Line(0), "word " + std::to_string(i));
  }
  EXPECT_EQ(Beeps(), 0);
  Ask("Ctrl+J", "Ctrl+L", "42");
  EXPECT_EQ(Line(0), "word 2") << "line 42: the second word line after 20 + 1 + 20 lines";
  Ask("Ctrl+J", "Ctrl+L", "3");
  EXPECT_EQ(Line(0), "text 3");
}

TEST_F(LfFileTest, PrintingAndTheBlockTakeTheLines) {
  WriteFile("A.TXT", LfLines(3));
  Start(" A.TXT");
  pc->Press("F7");
  pc->Press("Down");
  pc->Press("F8");  // the block: lines 1 and 2
  Ask("Ctrl+K", "Ctrl+W", "PART.TXT");
  EXPECT_EQ(ReadFile("PART.TXT"), "Line 1\nLine 2\n") << "the lines as they are in the file";
  pc->Press("Ctrl+PgUp");
  pc->Type("P");
  EXPECT_EQ(pc->printed(), "\r\n\r\n\r\n\r\n\r\n     Line 1\r\n     Line 2\r\n     Line 3\r\n");
}

TEST_F(LfFileTest, AFileWithACrAnywhereKeepsTheDosRule) {
  WriteFile("A.TXT", LfLines(30) + "one CR\r\n");
  Start(" A.TXT");
  EXPECT_EQ(Line(0).substr(0, 14), "Line 1\nLine 2\n") << "a lone LF breaks no line";
  EXPECT_EQ(Line(1), "");
}

}  // namespace
}  // namespace viewer::testing
