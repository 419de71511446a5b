/*
 * Checks forward and backward search, and the code page 437 upper-casing behind case-blind
 * matches, on articles held in memory. The search tests build an Article, whose scanner reads the
 * bytes through a small page table, and hand that scanner with a SearchPattern to the search
 * functions. Results are zero-based byte offsets, and a forward result also carries the number of
 * line breaks between the start and the match.
 */
#include "viewer/text_search.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "viewer/tests/memory_article_file.h"

namespace viewer {
namespace {

using testing::MemoryArticleFile;

struct Article {
  explicit Article(std::string bytes, uint8_t mask = 0xFF)
      : file(std::move(bytes)),
        table(*PageTable::Create(2 * kRecordCost, 1 << 20)),
        scanner(table, file, mask, {}) {}
  // Builds the pattern with the scanner's own mask, so text and pattern lose the same bits, and
  // drops the break count for tests that only want the position.
  std::optional<FilePos> Forward(std::string_view text, FilePos from = 0,
                                 bool ignore_case = false) {
    auto found = SearchForward(scanner, SearchPattern(text, scanner.mask(), ignore_case), from);
    return found ? std::optional(found->position) : std::nullopt;
  }
  // Members are initialised in this order, so the file and the table exist before the scanner is
  // built from them.
  MemoryArticleFile file;
  PageTable table;
  TextScanner scanner;
};

TEST(TextSearch, FindsTheFirstMatchAtOrAfterTheStart) {
  Article article("aaab");
  // The try at 0 fails only on its third byte, so the search has to go back to 1 and not skip what
  // it has compared.
  EXPECT_EQ(article.Forward("aab"), 1);
  EXPECT_EQ(article.Forward("ab"), 2);
  EXPECT_EQ(article.Forward("b"), 3);  // ends on the last byte
  EXPECT_EQ(article.Forward("abc"), std::nullopt);
  EXPECT_EQ(article.Forward("aa", 2), std::nullopt);
  // An empty pattern is no match, not a match at the start.
  EXPECT_EQ(article.Forward(""), std::nullopt);
}

TEST(TextSearch, AMatchAcrossPagesIsFoundAndTheBreaksBeforeItCounted) {
  std::string text;
  while (text.size() < 3 * kPageSize - 3) text += "x\r\n";
  // The word starts three bytes before a page boundary: "nee" ends one page and "dle" begins the
  // next.
  text.resize(3 * kPageSize - 3);
  text += "needle\r\n";
  Article article(text);
  auto found = SearchForward(article.scanner, SearchPattern("needle", 0xFF, false), 0);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->position, 3 * kPageSize - 3);
  // Lines of three bytes fill the space before the word, which gives kPageSize - 1 breaks.
  // Starting at 3 leaves out the first line and its break.
  EXPECT_EQ(found->breaks_before, (3 * kPageSize - 3) / 3);
  auto from_second = SearchForward(article.scanner, SearchPattern("needle", 0xFF, false), 3);
  EXPECT_EQ(from_second->breaks_before, (3 * kPageSize - 3) / 3 - 1);
}

// A search reads the file in pieces of fifteen pages: a match across two of them is found, with
// the breaks before it, as it is and ignoring case (where the key letters are common ones).
TEST(TextSearch, AMatchAcrossTwoReadPiecesIsFoundAsItIsAndIgnoringCase) {
  const auto piece = static_cast<FilePos>(ArticleFile::kStreamBytes);
  std::string text;
  while (static_cast<FilePos>(text.size()) < 3 * piece) text += "lazy brown zebras\r\n";
  struct Case {
    FilePos from;
    std::string_view pattern;
    bool ignore_case;
  };
  for (Case c : {Case{0, "Zebra Crossing", false}, Case{0, "zEBRA cROSSING", true},
                 Case{100, "zebra crossing", true}}) {
    // The first place puts "Zebra" before the boundary and " Crossing" after it, with pieces
    // counted from the start of the search and not from the start of the file.
    for (FilePos at :
         {c.from + 2 * piece - 5, c.from + piece + 1000}) {  // across two pieces, inside one
      std::string article_text = text;
      article_text.replace(static_cast<size_t>(at), 14, "Zebra Crossing");
      Article article(article_text);
      auto found =
          SearchForward(article.scanner, SearchPattern(c.pattern, 0xFF, c.ignore_case), c.from);
      ASSERT_TRUE(found) << c.pattern;
      EXPECT_EQ(found->position, at) << c.pattern;
      // Counted in the finished text, because the 14 bytes put in may have overwritten a line end.
      int64_t breaks = std::count(article_text.begin() + c.from, article_text.begin() + at, '\r');
      EXPECT_EQ(found->breaks_before, breaks) << c.pattern;
      // Near misses: one byte too many when case is ignored, one letter in the wrong case when it
      // is not.
      EXPECT_EQ(article.Forward(c.ignore_case ? "ZEBRA CROSSING!" : "zebra Crossing", c.from,
                                c.ignore_case),
                std::nullopt);
    }
  }
}

TEST(TextSearch, IgnoringCaseFoldsAccentedLettersAndStrippingMasksFirst) {
  // The literals are split because a hex escape would take the "a" after it as another digit.
  Article article(
      "Caf\x82 na\xA4"
      "a \xC3\xC1R");
  EXPECT_EQ(article.Forward("CAF\x90", 0, true), 0);  // é matches É
  EXPECT_EQ(article.Forward("NA\xA5"
                            "A",
                            0, true),
            5);
  // Folding turns 82h into 90h and not into a plain E, so an unaccented e does not match it.
  EXPECT_EQ(article.Forward("cafe", 0, true), std::nullopt);
  Article stripped(
      "Caf\x82 na\xA4"
      "a \xC3\xC1R",
      0x7F);
  EXPECT_EQ(stripped.Forward("CAR", 0, true), 10);  // C3h and C1h are C and A without the high bit
  EXPECT_EQ(stripped.Forward("CAR"), 10);
}

TEST(TextSearch, BackwardsFindsTheLastMatchEndingAtOrBeforeTheStart) {
  std::string text = "one two one" + std::string(2 * kPageSize, '.') + "one";
  Article article(text);
  SearchPattern one("one", 0xFF, false);
  FilePos last = article.scanner.last_pos();
  // The start is the last byte a match may use. The word at 8 fills 8 to 10, so a search from 9
  // passes over it and finds the one at 0.
  EXPECT_EQ(SearchBackward(article.scanner, one, last), last - 2);
  EXPECT_EQ(SearchBackward(article.scanner, one, last - 1), 8);
  EXPECT_EQ(SearchBackward(article.scanner, one, 9), 0);
  EXPECT_EQ(SearchBackward(article.scanner, one, 1), std::nullopt);
}

TEST(UpperCase437, AccentedLettersBecomeCapitalsOrPlainCapitals) {
  EXPECT_EQ(UpperCase437('q'), 'Q');
  EXPECT_EQ(UpperCase437(0x81), 0x9A);  // ü
  EXPECT_EQ(UpperCase437(0x85), 'A');   // à
  EXPECT_EQ(UpperCase437(0xA4), 0xA5);  // ñ
  // E1h, the sharp s, has no capital in this code page and comes back unchanged.
  EXPECT_EQ(UpperCase437(0xE1), 0xE1);
}

}  // namespace
}  // namespace viewer
