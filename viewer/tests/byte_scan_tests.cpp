#include "viewer/byte_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace viewer {
namespace {

std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Breaks at every offset around the sixteen-byte steps, and pairs split between runs.
TEST(ByteScan, CountsLineBytesWhereverTheyStand) {
  for (size_t at = 0; at < 40; ++at) {
    std::string text(50, 'x');
    text[at] = '\r';
    text[at + 1] = '\n';
    text[at + 5] = '\n';    // a lone LF
    text[at + 7] = '\x8D';  // a CR only with the high bit stripped
    bool cr_before = false;
    LineBytes plain = CountLineBytes(Bytes(text), 0xFF, cr_before);
    EXPECT_EQ(plain.crs, 1) << at;
    EXPECT_EQ(plain.lfs, 2) << at;
    EXPECT_EQ(plain.pairs, 1) << at;
    EXPECT_EQ(CountCrs(Bytes(text), 0x7F), 2) << at;
    cr_before = false;
    LineBytes stripped = CountLineBytes(Bytes(text), 0x7F, cr_before);
    EXPECT_EQ(stripped.crs, 2) << at;
    EXPECT_EQ(stripped.lfs, 2) << at;
    EXPECT_EQ(stripped.pairs, 1) << at;
  }
  // A pair split between runs, the second run short or a whole vector and more long.
  for (size_t length : {2, 40}) {
    std::string first = std::string(31, 'a') + "\r", second = "\n" + std::string(length - 1, 'b');
    bool cr_before = false;
    CountLineBytes(Bytes(first), 0xFF, cr_before);
    EXPECT_TRUE(cr_before);
    EXPECT_EQ(CountLineBytes(Bytes(second), 0xFF, cr_before).pairs, 1) << length;
    EXPECT_FALSE(cr_before);
    EXPECT_EQ(CountLineBytes(Bytes(second), 0xFF, cr_before).pairs, 0) << "no CR before";
  }
}

// With LF as the line end (a file without CRs) the same counts are of LFs, wherever they stand.
TEST(ByteScan, CountsLfLineEndsWhereverTheyStand) {
  for (size_t at = 0; at < 40; ++at) {
    std::string text(50, 'x');
    text[at] = '\n';
    text[at + 1] = '\n';
    text[at + 7] = '\x8A';  // an LF only with the high bit stripped
    bool end_before = false;
    LineBytes counts = CountLineBytes(Bytes(text), 0xFF, end_before, '\n');
    EXPECT_EQ(counts.crs, 2) << at;
    EXPECT_EQ(counts.lfs, 0) << at;
    EXPECT_EQ(counts.pairs, 0) << at;
    EXPECT_EQ(CountCrs(Bytes(text), 0x7F, '\n'), 3) << at;
  }
}

TEST(ByteScan, FindsTheFirstOfSeveralValues) {
  std::string text = std::string(37, '.') + "b" + std::string(10, '.') + "A";
  const uint8_t* base = Bytes(text).data();
  EXPECT_EQ(FindAnyOf(base, base + text.size(), {'A', 'b'}), base + 37);
  EXPECT_EQ(FindAnyOf(base + 38, base + text.size(), {'A', 'b'}), base + 48);
  EXPECT_EQ(FindAnyOf(base, base + 37, {'A', 'b'}), nullptr);
  std::vector<uint8_t> many{'1', '2', '3', '4', '5',
                            '6', '7', '8', 'A'};  // more than one step compares
  EXPECT_EQ(FindAnyOf(base, base + text.size(), many), base + 48);
}

}  // namespace
}  // namespace viewer
