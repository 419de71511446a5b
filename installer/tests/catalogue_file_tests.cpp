#include "installer/catalogue_file.h"

#include <gtest/gtest.h>

#include "installer/tests/catalogue_bytes.h"
#include "installer/tests/probe_fixture.h"

namespace installer {
namespace {

using testing::CatalogueBytes;
using testing::ShellFileWith;

class CatalogueFileTest : public testing::ProbeTest {
 protected:
  // Loads the catalogue in the probe: the error number, or 0 with the catalogue kept.
  int Load(int times = 1, uint32_t free_memory = 0) {
    return RunProbe([this, times, free_memory](pc::dos::ProcessContext& context) {
      if (free_memory) LeaveFreeMemory(context, free_memory);
      int code = 0;
      for (int i = 0; i < times; ++i) {
        Outcome<Catalogue> loaded = LoadCatalogue(context);
        if (auto* error = std::get_if<RuntimeError>(&loaded)) {
          code = error->code;
        } else {
          loaded_ = std::get<Catalogue>(loaded);
        }
      }
      return code;
    });
  }
  std::optional<Catalogue> loaded_;
};

TEST_F(CatalogueFileTest, ReadsTheCatalogueAtTheTailOfTheShell) {
  CatalogueBytes bytes;
  bytes.Word(3)
      .Entry("Shell", "MENU.EXE", 9, 1, 0, 0, 0)
      .Entry("Notes", "NOTES.TXT", 1, 1, 0, 0, 0)
      .Entry("Phone codes", "CALLZONE.EXE", 51000, 2, 0, 0, 1)
      .File("AREACOD1.DAT", 4000);
  WriteFile("MENU.EXE", ShellFileWith(bytes.bytes(), std::string(3000, 'x')));
  ASSERT_EQ(Load(), 0);
  ASSERT_TRUE(loaded_);
  ASSERT_EQ(loaded_->ProgramCount(), 3);
  EXPECT_EQ(loaded_->Title(3), "Phone codes");
  EXPECT_EQ(loaded_->Entry(3).associated_files.at(0).name, "AREACOD1.DAT");
}

TEST_F(CatalogueFileTest, FailuresGiveTheirRuntimeErrors) {
  EXPECT_EQ(Load(), 2) << "no MENU.EXE";

  WriteFile("MENU.EXE", "abc");
  EXPECT_EQ(Load(), kShortRead) << "shorter than its trailer";

  std::string far_header = "MZ";
  far_header += std::string("\xFF\xFF\x00\x00", 4);
  WriteFile("MENU.EXE", far_header);
  EXPECT_EQ(Load(), kShortRead) << "header past the end";

  std::string file = ShellFileWith(CatalogueBytes().Word(0).bytes());
  file[file.size() - 8] = '\x7F';  // the data position far past the end
  WriteFile("MENU.EXE", file);
  EXPECT_EQ(Load(), kShortRead) << "data past the end";

  // The data position at the very end: an empty stretch, in which not even the count fits.
  const uint32_t end = static_cast<uint32_t>(file.size());
  for (int i = 0; i < 4; ++i) file[file.size() - 8 + i] = static_cast<char>(end >> (8 * i));
  WriteFile("MENU.EXE", file);
  EXPECT_EQ(Load(), kShortRead) << "no data at all";

  // A count that promises more than the data hold: header and trailer are not entries.
  WriteFile("MENU.EXE",
            ShellFileWith(CatalogueBytes().Word(5).Entry("A", "A.EXE", 1, 1, 0, 0, 0).bytes()));
  EXPECT_EQ(Load(), kShortRead) << "count past the data";
}

TEST_F(CatalogueFileTest, TheFileIsClosedOnEveryFailure) {
  // Forty failing loads in one process: a handle left open each time would run out of handles
  // and turn the short read into "too many open files".
  WriteFile("MENU.EXE", ShellFileWith(CatalogueBytes().Word(2).bytes()));
  EXPECT_EQ(Load(40), kShortRead);
}

TEST_F(CatalogueFileTest, ADataStretchOfMoreThanSixtyFourKilobytes) {
  CatalogueBytes bytes;
  bytes.Word(1).Entry("Big", "BIG.EXE", 7, 1, 0, 0, 0);
  std::vector<uint8_t> data = bytes.bytes();
  data.resize(70000, 0xEE);  // the entries fit in the first block; what follows is passed over
  WriteFile("MENU.EXE", ShellFileWith(data));
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(loaded_->Entry(1).name, "BIG.EXE");

  // Entries that need more than the first 65,520 bytes end as a short read.
  CatalogueBytes many;
  many.Word(1).Entry("Files", "F.EXE", 1, 1, 0, 0, 5000);
  for (int i = 0; i < 5000; ++i) many.File("FILE" + std::to_string(i) + ".DAT", i);
  WriteFile("MENU.EXE", ShellFileWith(many.bytes()));
  EXPECT_EQ(Load(), kShortRead);
}

TEST_F(CatalogueFileTest, NoMemoryForTheData) {
  std::vector<uint8_t> data = CatalogueBytes().Word(0).bytes();
  data.resize(60000, 0);
  WriteFile("MENU.EXE", ShellFileWith(data));
  EXPECT_EQ(Load(1, 16 * 1024), kOutOfMemory);
  EXPECT_EQ(Load(1, 64 * 1024), 0);
}

}  // namespace
}  // namespace installer
