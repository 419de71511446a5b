#include "viewer/text_scanner.h"

#include <gtest/gtest.h>

#include <vector>

#include "viewer/tests/memory_article_file.h"

namespace viewer {
namespace {

using testing::MemoryArticleFile;

struct Article {
  explicit Article(std::string bytes, uint8_t mask = 0xFF, int records = 4)
      : file(std::move(bytes)),
        table(*PageTable::Create(records * kRecordCost, 1 << 20)),
        scanner(table, file, mask, {}) {}
  MemoryArticleFile file;
  PageTable table;
  TextScanner scanner;

  // Line starts one NextLine at a time, as the reader walks down.
  std::vector<FilePos> Starts() {
    std::vector<FilePos> starts{0};
    while (starts.back() < scanner.last_pos()) starts.push_back(scanner.NextLine(starts.back()));
    return starts;
  }
};

TEST(TextScanner, LinesEndAtCrWithOneLfAndALoneLfBreaksNothing) {
  Article article("ab\r\ncd\re\n\nf\r\r\ngh");
  EXPECT_EQ(article.Starts(), (std::vector<FilePos>{0, 4, 7, 12, 14, 16}));
  // Stepping back stops after any CR or LF.
  EXPECT_EQ(article.scanner.PrevLine(14), 12);
  EXPECT_EQ(article.scanner.PrevLine(12), 10);  // past the lone LF at 9, not the CR at 11
  EXPECT_EQ(article.scanner.PrevLine(10), 9);
  EXPECT_EQ(article.scanner.PrevLine(7), 4);
  EXPECT_EQ(article.scanner.PrevLine(4), 0);
  EXPECT_EQ(article.scanner.PrevLine(0), 0);
}

TEST(TextScanner, WithTheHighBitStrippedA8DhEndsALine) {
  Article plain(
      "ab\x8D\x8A"
      "cd");
  EXPECT_EQ(plain.Starts(), (std::vector<FilePos>{0, 6}));
  Article stripped(
      "ab\x8D\x8A"
      "cd",
      0x7F);
  EXPECT_EQ(stripped.Starts(), (std::vector<FilePos>{0, 4, 6}));
  EXPECT_EQ(stripped.scanner.Byte(2), kCr);
  EXPECT_EQ(stripped.scanner.Raw(2), 0x8D);
}

TEST(TextScanner, ABreakAcrossAPageBoundaryIsOneBreak) {
  std::string text(kPageSize - 1, 'a');
  text += "\r\nbbb\r\n";
  Article article(text, 0xFF, 2);
  EXPECT_EQ(article.Starts(), (std::vector<FilePos>{0, kPageSize + 1, kPageSize + 6}));
  EXPECT_EQ(article.scanner.PrevLine(kPageSize + 6), kPageSize + 1);
  EXPECT_EQ(article.scanner.PrevLine(kPageSize + 1), 0);
}

// The number of the first line that starts at or after the last byte, as counting with NextLine
// gives it.
TEST(TextScanner, CountAllGivesTheCountOfTheLineWalk) {
  const char* cases[] = {"a",    "ab",        "\r\n",     "a\r\nb\r\n", "a\r\nb",  "a\r",
                         "ab\r", "a\r\n\r\n", "\r\r\n\r", "x\ny\nz",    "\n\n\n\n"};
  for (const char* text : cases) {
    Article article(text);
    LineCheckpoints checkpoints;
    int64_t walked = 1;
    for (FilePos at = 0; at < article.scanner.last_pos(); at = article.scanner.NextLine(at))
      ++walked;
    EXPECT_EQ(article.scanner.CountAll(checkpoints).total_lines, walked) << "\"" << text << "\"";
  }
}

TEST(TextScanner, CountAllTellsWhetherEveryLfFollowsACr) {
  LineCheckpoints checkpoints;
  EXPECT_TRUE(Article("a\r\nb\r\r\n").scanner.CountAll(checkpoints).regular);
  EXPECT_FALSE(Article("a\r\nb\nc").scanner.CountAll(checkpoints).regular);
  EXPECT_FALSE(Article("\na").scanner.CountAll(checkpoints).regular);
}

TEST(TextScanner, ALoneLfAnywhereMakesTheFileIrregular) {
  for (size_t at : {size_t{1}, size_t{15}, size_t{16}, size_t{4095}, size_t{4096}, size_t{8000}}) {
    std::string text;
    while (text.size() < 9000) text += "abc\r\n";
    text[at] = '\n';
    if (text[at - 1] == '\r') text[at - 1] = 'z';
    Article article(text);
    LineCheckpoints checkpoints;
    EXPECT_FALSE(article.scanner.CountAll(checkpoints).regular) << at;
  }
}

TEST(TextScanner, LongWorkReportsProgressAsItGoes) {
  Article article(std::string(600 * kPageSize, 'a'));
  int reports = 0;
  TextScanner scanner(article.table, article.file, 0xFF, {.progress = [&] { ++reports; }});
  LineCheckpoints checkpoints;
  scanner.CountAll(checkpoints);
  EXPECT_EQ(reports, 600 / static_cast<int>(TextScanner::kProgressPages));
}

TEST(TextScanner, CheckpointsAreLineStartsWithTheirNumbers) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + (i % 7 ? "\r\n" : "\r");
  Article article(text);
  LineCheckpoints checkpoints;
  LineCount count = article.scanner.CountAll(checkpoints);
  EXPECT_EQ(count.total_lines, 20001);
  ASSERT_GT(checkpoints.size(), 2u);
  std::vector<FilePos> starts = article.Starts();
  for (int64_t line : {int64_t{1}, int64_t{5000}, int64_t{19999}}) {
    auto before = checkpoints.Before(line);
    if (!before) continue;
    EXPECT_LE(before->line, line);
    EXPECT_EQ(starts[static_cast<size_t>(before->line - 1)], before->position);
  }
}

// Counting reads the file in pieces of fifteen pages: a CR LF split between two pieces is one
// break, and a checkpoint on the page after the split starts after the LF.
TEST(TextScanner, ABreakSplitBetweenTwoReadPiecesCountsOnceAndCheckpointsStartAfterIt) {
  const auto piece = static_cast<size_t>(ArticleFile::kStreamBytes);
  std::string text;
  for (size_t split = piece; split <= 40 * piece; split += piece) {
    while (text.size() + 5000 < split) text += "a line of forty-one bytes, or near it..\r\n";
    // The line before each piece boundary fills the piece's last page and ends across the boundary:
    // CR last in one piece, LF first in the next.
    text += std::string(split - 1 - text.size(), 'x') + "\r\n";
  }
  Article article(text);
  LineCheckpoints checkpoints;
  LineCount count = article.scanner.CountAll(checkpoints);
  std::vector<FilePos> starts = article.Starts();
  int64_t walked = 1;
  for (FilePos at = 0; at < article.scanner.last_pos(); at = article.scanner.NextLine(at)) ++walked;
  EXPECT_EQ(count.total_lines, walked);
  EXPECT_TRUE(count.regular);
  ASSERT_GT(checkpoints.size(), 2u);
  for (int64_t line = 1; line < static_cast<int64_t>(starts.size()); line += 997) {
    auto before = checkpoints.Before(line);
    if (!before) continue;
    EXPECT_EQ(starts[static_cast<size_t>(before->line - 1)], before->position) << before->line;
  }
}

// Stepping back over a line longer than many read pieces finds its start, wherever its break
// stands against the pieces, and the line before it.
TEST(TextScanner, PrevLineOverALongLineFindsItsStart) {
  const auto piece = static_cast<size_t>(ArticleFile::kStreamBytes);
  for (size_t before : {size_t{10}, piece - 1, piece, 3 * piece + 7}) {
    std::string text =
        std::string(before, 'a') + "\r\n" + std::string(5 * piece + 123, 'b') + "\r\nend";
    Article article(text);
    const auto long_start = static_cast<FilePos>(before + 2);
    const auto end_start = static_cast<FilePos>(text.size() - 3);
    EXPECT_EQ(article.scanner.PrevLine(end_start), long_start) << before;
    EXPECT_EQ(article.scanner.PrevLine(long_start), 0) << before;
  }
}

TEST(TextScanner, LineStartOfFindsTheForwardLineHoldingAPosition) {
  Article article("ab\r\ncd\nef\r\r\ngh");
  EXPECT_EQ(article.scanner.LineStartOf(1, 0), 0);
  EXPECT_EQ(article.scanner.LineStartOf(3, 0), 0);  // the LF of the first break
  EXPECT_EQ(article.scanner.LineStartOf(4, 0), 4);
  EXPECT_EQ(article.scanner.LineStartOf(8, 0), 4);    // past a lone LF
  EXPECT_EQ(article.scanner.LineStartOf(11, 0), 10);  // the LF of the break after line 10
  EXPECT_EQ(article.scanner.LineStartOf(13, 4), 12);
  EXPECT_EQ(article.scanner.LineStartOf(13, 13), 13);
}

TEST(TextScanner, AFailedReadIsReportedOnceAndReadsAsTheEnd) {
  Article article(std::string(3 * kPageSize, 'a'));
  std::vector<uint16_t> errors;
  article.file.fail = true;
  TextScanner scanner(article.table, article.file, 0xFF,
                      {.read_failed = [&](uint16_t e) { errors.push_back(e); }});
  EXPECT_EQ(scanner.NextLine(0), scanner.last_pos() + 1);
  EXPECT_EQ(scanner.Byte(5), 0);
  EXPECT_TRUE(scanner.failed());
  EXPECT_EQ(errors, std::vector<uint16_t>{5});
}

}  // namespace
}  // namespace viewer
