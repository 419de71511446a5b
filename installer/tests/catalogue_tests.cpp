/*
 * Feeds hand-built bytes to ParseCatalogue and compares the entries that come back, then tries
 * IsPlainFileName on lists of names. CatalogueBytes lays numbers down low byte first and puts a
 * length byte before each string, so a test decides exactly where the data stop. An empty optional
 * means the data were refused; titles and entries are numbered from 1.
 */
#include "installer/catalogue.h"

#include <gtest/gtest.h>

#include <random>

#include "installer/tests/catalogue_bytes.h"

namespace installer {
namespace {

using testing::CatalogueBytes;

// The third entry is found only if the cursor passes both files of the second. Its size is stored
// as FB FF FF FF and has to come back signed, as -5.
TEST(Catalogue, ReadsEntriesWithTheirFiles) {
  CatalogueBytes bytes;
  bytes.Word(3)
      .Entry("Shell", "MENU.EXE", 40000, 1, 0, 0, 0)
      .Entry("Reader", "VIEWER.EXE", 51234, 1, 0x0F, 0x11, 2)
      .File("NOTICE.TXT", 812)
      .File("ARTICLE.TXT", 9000)
      .Entry("Phone codes", "CALLZONE.EXE", -5, 2, 0x04, 0x00, 0);
  std::optional<Catalogue> catalogue = ParseCatalogue(bytes.bytes());
  ASSERT_TRUE(catalogue);
  ASSERT_EQ(catalogue->ProgramCount(), 3);
  EXPECT_EQ(catalogue->Title(2), "Reader");
  const ProgramEntry& reader = catalogue->Entry(2);
  EXPECT_EQ(reader.name, "VIEWER.EXE");
  EXPECT_EQ(reader.size, 51234);
  EXPECT_EQ(reader.disk, 1);
  EXPECT_EQ(reader.graphics_flags, 0x0F);
  EXPECT_EQ(reader.io_flags, 0x11);
  ASSERT_EQ(reader.associated_files.size(), 2u);
  EXPECT_EQ(reader.associated_files[1].name, "ARTICLE.TXT");
  EXPECT_EQ(reader.associated_files[1].size, 9000);
  EXPECT_EQ(catalogue->Entry(3).size, -5);  // taken as it stands
  EXPECT_EQ(catalogue->Entry(3).disk, 2);
  EXPECT_TRUE(catalogue->Entry(3).associated_files.empty());
}

TEST(Catalogue, EmptyCountEmptyStringsAndBytesAfterTheData) {
  // A count of zero is a valid catalogue without entries, not a refusal, so the result can be
  // dereferenced.
  EXPECT_EQ(ParseCatalogue(CatalogueBytes().Word(0).bytes())->ProgramCount(), 0);

  CatalogueBytes bytes;
  bytes.Word(1).Entry("", "", 7, 1, 0, 0, 1).File("", 3).String("trailer bytes that follow");
  std::optional<Catalogue> catalogue = ParseCatalogue(bytes.bytes());
  ASSERT_TRUE(catalogue);
  ASSERT_EQ(catalogue->ProgramCount(), 1);
  EXPECT_EQ(catalogue->Title(1), "");
  EXPECT_EQ(catalogue->Entry(1).name, "");
  EXPECT_EQ(catalogue->Entry(1).size, 7);  // the cursor moved one byte past each empty string
  ASSERT_EQ(catalogue->Entry(1).associated_files.size(), 1u);
  EXPECT_EQ(catalogue->Entry(1).associated_files[0].size, 3);
}

TEST(Catalogue, DataThatEndsTooSoonIsRefused) {
  // The fourth case has a length byte of 40 with no characters after it, the fifth promises three
  // files and holds one, and the last has two of a size's four bytes. Entries read before the
  // break are not handed out: the whole catalogue is refused.
  const std::vector<std::vector<uint8_t>> cut_short = {
      {},                                                                   // no count
      {0x01},                                                               // half a count
      CatalogueBytes().Word(2).Entry("A", "A.EXE", 1, 1, 0, 0, 0).bytes(),  // a missing entry
      CatalogueBytes().Word(1).String("Title").Byte(40).bytes(),            // a name past the end
      CatalogueBytes().Word(1).Entry("A", "A.EXE", 1, 1, 0, 0, 3).File("B", 2).bytes(),
      CatalogueBytes().Word(1).String("A").String("A.EXE").Word(1).bytes(),  // half a size
  };
  for (const auto& data : cut_short) EXPECT_FALSE(ParseCatalogue(data)) << data.size() << " bytes";
}

TEST(Catalogue, MoreThanTwentyEntriesKeepTheFirstTwenty) {
  CatalogueBytes bytes;
  bytes.Word(300);  // the rest of the count is never there: only 20 entries are read
  for (int i = 1; i <= 20; ++i) bytes.Entry("P" + std::to_string(i), "P.EXE", i, 1, 0, 0, 0);
  std::optional<Catalogue> catalogue = ParseCatalogue(bytes.bytes());
  ASSERT_TRUE(catalogue);
  ASSERT_EQ(catalogue->ProgramCount(), Catalogue::kSlots);
  EXPECT_EQ(catalogue->Title(20), "P20");
  EXPECT_EQ(catalogue->Entry(20).size, 20);
}

TEST(Catalogue, OverlongStringsAreCutAndPassedOver) {
  // The length byte, not the capacity, has to move the cursor. The title keeps 30 of its 40
  // characters and the name 12 of its 200, yet the numbers behind them still come out as 99, 2 and
  // 5. If the cursor stopped at the cut, leftover letters would be read as the size.
  const std::string title(40, 'T'), name(200, 'N');
  CatalogueBytes bytes;
  bytes.Word(1).Entry(title, name, 99, 2, 1, 0, 1).File(name, 5);
  std::optional<Catalogue> catalogue = ParseCatalogue(bytes.bytes());
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(catalogue->Title(1), std::string(30, 'T'));
  EXPECT_EQ(catalogue->Entry(1).name, std::string(12, 'N'));
  EXPECT_EQ(catalogue->Entry(1).size, 99);
  EXPECT_EQ(catalogue->Entry(1).disk, 2);
  EXPECT_EQ(catalogue->Entry(1).associated_files[0].size, 5);
}

TEST(Catalogue, AnyBytesAreReadWithinTheData) {
  // Cut-off and bit-flipped copies of a good catalogue: each is parsed or refused, and every
  // string stays within its capacity (the sanitizers watch the reads).
  CatalogueBytes bytes;
  bytes.Word(3)
      .Entry("Shell", "MENU.EXE", 9, 1, 0, 0, 1)
      .File("MENU.TXT", 4)
      .Entry("Installer", "INSTALL.EXE", 1, 1, 0, 0, 0)
      .Entry("Callzone", "CALLZONE.EXE", 5, 2, 1, 0x11, 2)
      .File("A.DAT", 1)
      .File("B.DAT", 2);
  const std::vector<uint8_t> good = bytes.bytes();
  // The fixed seed gives the same sequence in each run, so a failing round can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> data(good.begin(),
                              good.begin() + static_cast<long>(random() % (good.size() + 1)));
    // Up to three bytes are overwritten. The cut may have left nothing, and the empty check then
    // keeps the remainder below from dividing by zero.
    for (int flips = static_cast<int>(random() % 4); flips > 0 && !data.empty(); --flips)
      data[random() % data.size()] = static_cast<uint8_t>(random());
    std::optional<Catalogue> catalogue = ParseCatalogue(data);
    if (!catalogue) continue;
    ASSERT_LE(catalogue->ProgramCount(), Catalogue::kSlots);
    for (int i = 1; i <= catalogue->ProgramCount(); ++i) {
      EXPECT_LE(catalogue->Title(i).size(), Catalogue::kTitleCapacity);
      EXPECT_LE(catalogue->Entry(i).name.size(), Catalogue::kNameCapacity);
      // A file record takes at least five bytes, one for the name's length and four for the size,
      // so a damaged count must not yield more files than the data could hold.
      EXPECT_LE(catalogue->Entry(i).associated_files.size() * 5, data.size());
    }
  }
}

// Two dots are refused even in the middle of a name, as in A..B, while a single dot is accepted.
// An empty name counts as plain.
TEST(Catalogue, NamesThatWouldLeaveTheFolderAreNotPlain) {
  for (const char* name :
       {"..\\AUTOEXEC.BAT", "C:CONFIG.SYS", "SUB\\FILE.TXT", "/etc", "..", "A..B"})
    EXPECT_FALSE(IsPlainFileName(name)) << name;
  for (const char* name : {"VIEWER.EXE", "README", "", "A.B"})
    EXPECT_TRUE(IsPlainFileName(name)) << name;
}

TEST(Catalogue, DeviceNamesAreNotPlainWithOrWithoutExtension) {
  // A copy to or from one of these reads the keyboard, prints, or moves nothing at all.
  for (const char* name : {"CON", "con", "AUX", "NUL.TXT", "PRN", "LPT1.DAT", "lpt3", "COM1",
                           "COM4.EXE", "CLOCK$", "CON .X"})
    EXPECT_FALSE(IsPlainFileName(name)) << name;
  // The part before the dot has to match a device name as a whole: a longer word, a missing digit,
  // or a number such as 0 or 10 makes it an ordinary file name.
  for (const char* name : {"CONFIG.SYS", "LPT.DAT", "COM10", "NULL", "ACON", "LPT0", "PRN1"})
    EXPECT_TRUE(IsPlainFileName(name)) << name;
}

}  // namespace
}  // namespace installer
