/*
 * Drives a PageTable over article files that are held in memory or compute their bytes, and checks
 * which record ends up with which page. Each test sizes the table in units of kRecordCost, so the
 * number of records, and with it the moment pages start replacing each other, is known exactly.
 * Load is given the page and how many pages to read after it; the tests then look at the record's
 * page, length and bytes, and at the read counters to tell a cached page from a fetched one.
 * Record order matters throughout, because both free records and replaced ones are expected at
 * fixed indexes.
 */
#include "viewer/page_cache.h"

#include <gtest/gtest.h>

#include "viewer/tests/memory_article_file.h"

namespace viewer {
namespace {

using testing::GeneratedArticleFile;
using testing::MemoryArticleFile;

// Each page's bytes name the page: its number's low byte, then the position's.
uint8_t PageByte(FilePos position) {
  // The page term is needed because the position's low byte repeats on every page; times 7,
  // neighbouring pages begin with different bytes (0, 7, 14).
  return static_cast<uint8_t>(position / kPageSize * 7 + position);
}

TEST(PageTable, IsSizedFromTheBytesGivenAndTheLargestFreeBlock) {
  EXPECT_EQ(PageTable::Create(1 << 20, 1 << 20)->size(), 255u);  // 1 MiB / 4106
  // The smaller of the two limits decides, and the five bytes left over make no third record.
  EXPECT_EQ(PageTable::Create(1 << 20, 2 * kRecordCost + 5)->size(), 2u);
  // Two records are the least a table works with: one byte short of them gives no table, and so
  // does a negative amount.
  EXPECT_FALSE(PageTable::Create(2 * kRecordCost - 1, 1 << 20));
  EXPECT_FALSE(PageTable::Create(-12000, 1 << 20));
}

TEST(PageTable, TwoRecordsServeALongFileCorrectlyReplacingTheLeastRecentlyUsed) {
  GeneratedArticleFile file(100 * kPageSize, PageByte);
  auto table = PageTable::Create(2 * kRecordCost, 1 << 20);
  ASSERT_TRUE(table);
  uint16_t error = 0;
  for (PageNumber page : {0, 1, 0, 2, 0, 3, 50, 99, 98, 0}) {
    // Seven pages of read-ahead are more than two records can hold, so this also checks that the
    // page asked for survives its own read-ahead.
    const PageRecord* record = table->Load(file, page, 7, error);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->page, page);
    ASSERT_EQ(record->length, kPageSize);
    FilePos base = static_cast<FilePos>(page) * kPageSize;
    EXPECT_EQ(record->bytes()[0], PageByte(base));
    EXPECT_EQ(record->bytes()[4095], PageByte(base + 4095));
  }
  // 0, 1, then 0 again from its record; 2 takes 1's record (0 was used later); 0 stays; 3
  // replaces 2; and so on: 0 is always the more recent one.
  EXPECT_EQ(table->reads(), 8u);
}

TEST(PageTable, TakesFreeRecordsInOrderThenTheOldestUse) {
  MemoryArticleFile file(std::string(10 * kPageSize, 'x'));
  auto table = PageTable::Create(3 * kRecordCost, 1 << 20);
  uint16_t error = 0;
  for (PageNumber page : {5, 2, 7}) table->Load(file, page, 0, error);
  EXPECT_EQ(table->record(0).page, 5u);
  EXPECT_EQ(table->record(1).page, 2u);
  EXPECT_EQ(table->record(2).page, 7u);
  // This load is a hit, but it still counts as a use: the order from oldest becomes 2, 7, 5, so
  // page 9 takes record 1.
  table->Load(file, 5, 0, error);  // now 2 is the oldest
  table->Load(file, 9, 0, error);
  EXPECT_EQ(table->record(1).page, 9u);
  // Before the clear, record 2 (page 7) had the oldest use; afterwards filling starts at record 0
  // again, so the order of use is reset too.
  table->Clear();
  for (size_t i = 0; i < table->size(); ++i) EXPECT_FALSE(table->record(i).page);
  table->Load(file, 4, 0, error);
  EXPECT_EQ(table->record(0).page, 4u);
}

TEST(PageTable, PagesPastSixteenBitNumbersAndFourGigabytesDoNotAlias) {
  const FilePos size = FilePos{5} << 30;  // 5 GiB
  GeneratedArticleFile file(size, PageByte);
  auto table = PageTable::Create(4 * kRecordCost, 1 << 20);
  uint16_t error = 0;
  // The first four numbers all have 0xFFFF as their low sixteen bits; the last page of 5 GiB is
  // 0x13FFFF, which starts beyond the reach of a 32-bit position.
  const PageNumber pages[] = {0xFFFF, 0xFFFF + 0x10000, 0xFFFF + 0x30000, (size - 1) / kPageSize,
                              0};
  for (PageNumber page : pages) {
    const PageRecord* record = table->Load(file, page, 0, error);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->bytes()[10], PageByte(static_cast<FilePos>(page) * kPageSize + 10)) << page;
  }
  EXPECT_EQ(table->reads(), 5u);
}

TEST(PageTable, ReadsAheadWithoutEvictingThePageAskedFor) {
  MemoryArticleFile file(std::string(20 * kPageSize + 100, 'y'));
  // Sixteen records hold two runs of eight, so the third run has to replace older pages while page
  // 16 is being returned.
  auto table = PageTable::Create(16 * kRecordCost, 1 << 20);
  uint16_t error = 0;
  const PageRecord* first = table->Load(file, 0, 7, error);
  EXPECT_EQ(first->page, 0u);
  for (PageNumber page = 1; page <= 20; ++page) {
    const PageRecord* record = table->Load(file, page, 7, error);
    ASSERT_EQ(record->page, page);
    EXPECT_EQ(record->length, page == 20 ? 100 : kPageSize);
  }
  EXPECT_EQ(file.reads, 3);  // 0-7, 8-15, 16-20
}

TEST(PageTable, AFailedReadGivesTheErrorAndNoRecord) {
  MemoryArticleFile file(std::string(kPageSize, 'z'));
  file.fail = true;
  auto table = PageTable::Create(2 * kRecordCost, 1 << 20);
  uint16_t error = 0;
  EXPECT_EQ(table->Load(file, 0, 0, error), nullptr);
  EXPECT_EQ(error, 5);
  file.fail = false;
  // The failure is not remembered: the same page loads once the file can be read.
  EXPECT_NE(table->Load(file, 0, 0, error), nullptr);
}

// The records a failed read took (their pages are gone) are the next to be reused, in the order
// they were taken: the pages still cached stay.
TEST(PageTable, AFailedReadsRecordsAreReusedFirstInTheirOrder) {
  MemoryArticleFile file(std::string(10 * kPageSize, 'w'));
  auto table = PageTable::Create(4 * kRecordCost, 1 << 20);
  uint16_t error = 0;
  for (PageNumber page : {0, 1, 2, 3}) table->Load(file, page, 0, error);
  file.fail = true;
  EXPECT_EQ(table->Load(file, 5, 1, error), nullptr)
      << "pages 5 and 6 in one read, over 0's and 1's records";
  file.fail = false;
  EXPECT_FALSE(table->record(0).page);
  EXPECT_FALSE(table->record(1).page);
  // Had the failed read counted as a use, page 2 would now be the oldest and would lose its record
  // to page 8.
  table->Load(file, 8, 0, error);
  EXPECT_EQ(table->record(0).page, 8u);
  table->Load(file, 9, 0, error);
  EXPECT_EQ(table->record(1).page, 9u);
  const int reads = file.reads;
  EXPECT_EQ(table->Load(file, 2, 0, error), &table->record(2));
  EXPECT_EQ(table->Load(file, 3, 0, error), &table->record(3));
  EXPECT_EQ(file.reads, reads) << "pages 2 and 3 were kept";
}

}  // namespace
}  // namespace viewer
