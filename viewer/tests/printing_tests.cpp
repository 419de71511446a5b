// Printing the whole article on LPT1 with P.

#include "viewer/tests/viewer_fixture.h"

namespace viewer::testing {
namespace {

// Five empty lines head each printed page.
constexpr const char* kTopMargin = "\r\n\r\n\r\n\r\n\r\n";

// The lines first to last as P prints them: five blanks, then the text with its own CR, then the
// CR LF that ends a printed line, hence the two CRs.
std::string Printed(int first, int last, const std::string& prefix = "Line ") {
  std::string text;
  for (int i = first; i <= last; ++i) text += "     " + prefix + std::to_string(i) + "\r\r\n";
  return text;
}

TEST_F(ViewerTest, OneHundredTwentyLinesPrintOnThreePagesWithMargins) {
  WriteFile("A.TXT", NumberedLines(120));
  Start(" A.TXT");
  pc->Type("P");
  // 120 lines make 50 + 50 + 20; the form feed comes only after a full page, so the last 20 lines
  // have none behind them.
  std::string expected = kTopMargin + Printed(1, 50) + "\f" + kTopMargin + Printed(51, 100) + "\f" +
                         kTopMargin + Printed(101, 120);
  EXPECT_EQ(pc->printed(), expected);
  // The view is back at the top, the first line the block.
  EXPECT_EQ(Line(0), "Line 1");
  pc->Type("p");
  EXPECT_EQ(pc->printed(), expected + expected);
}

// The fiftieth line ends its page at once, without waiting to see whether another line follows.
TEST_F(ViewerTest, ExactlyFiftyLinesBeginTheNextPage) {
  WriteFile("A.TXT", NumberedLines(50));
  Start(" A.TXT");
  pc->Type("P");
  EXPECT_EQ(pc->printed(), kTopMargin + Printed(1, 50) + "\f" + kTopMargin);
}

TEST_F(ViewerTest, ALongLineIsCutTo250CharactersAndBytesGoAsTheyAre) {
  std::string line(300, 'w');
  line.replace(0, 10, "\t\xE9\x1A\x82xyzabc");
  WriteFile("A.TXT", line + "\r\nshort\r\n");
  Start(" A.TXT");
  pc->Press("Ctrl+Q");
  pc->Press("Ctrl+H");  // the screen strips the high bit; printing does not
  pc->Type("P");
  // The cut at 250 also drops the line's own CR, so a single CR is left; the short line keeps
  // both.
  EXPECT_EQ(pc->printed(),
            kTopMargin + ("     " + line.substr(0, 250) + "\r\n") + "     short\r\r\n");
}

TEST_F(ViewerTest, ALineAcrossAPageBoundaryPrintsAsOneLine) {
  // The first line and its break take 4092 bytes, so the twenty b's lie at 4092 to 4111, across
  // the page boundary at 4096.
  std::string text = std::string(4090, 'a') + "\r\n" + std::string(20, 'b') + "\r\n";
  WriteFile("A.TXT", text);
  Start(" A.TXT");
  pc->Type("P");
  std::string a_line = "     " + std::string(250, 'a') + "\r\n";
  EXPECT_EQ(pc->printed(), kTopMargin + a_line + "     " + std::string(20, 'b') + "\r\r\n");
}

TEST_F(ViewerTest, TheLastLineWithoutABreakIsPrinted) {
  WriteFile("A.TXT", "one\r\ntwo");
  Start(" A.TXT");
  pc->Type("P");
  EXPECT_EQ(pc->printed(), std::string(kTopMargin) + "     one\r\r\n     two\r\n");
}

TEST_F(ViewerTest, AnArticleLargerThanThePageCachePrintsWholeAndInOrder) {
  // The reader keeps 12000 bytes out of the cache's share, so this heap leaves exactly three
  // records, far fewer than the article's pages.
  config.pc.machine.heap_bytes = 12000 + 3 * 4106;  // three page records
  WriteFile("A.TXT", NumberedLines(3000));
  Start(" A.TXT");
  pc->Type("P");
  std::string printed = pc->printed();
  std::string expected;
  for (int page = 0; page * 50 < 3000; ++page) {
    if (page > 0) expected += "\f";
    expected += kTopMargin + Printed(page * 50 + 1, page * 50 + 50);
  }
  expected += std::string("\f") + kTopMargin;  // the last page was full
  EXPECT_EQ(printed, expected);
}

}  // namespace
}  // namespace viewer::testing
