// The catalogue tool: a manifest becomes MENU.EXE with the catalogue at its tail, read back the
// way the installer reads it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <stdlib.h>

#include "installer/catalogue.h"
#include "tests/support/temp_folder.h"
#include "tools/catalogue_manifest.h"

namespace issue::tools {
namespace {

namespace fs = std::filesystem;

// Reads four bytes, lowest first: 34 12 00 00 gives 0x1234. The top byte is widened to unsigned
// before its shift, which could otherwise reach the sign bit of an int.
uint32_t Long(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
}

// What the installer does with a program file: trailer, header, the data to the end.
std::optional<installer::Catalogue> ReadBack(const std::vector<uint8_t>& file) {
  // The last four bytes of the file give the header's offset, and the long 16 bytes into the
  // header gives the offset of the catalogue data.
  uint32_t header = Long(file, file.size() - 4);
  uint32_t data = Long(file, header + 16);
  return installer::ParseCatalogue(std::span<const uint8_t>(file).subspan(data));
}

// Gives each test two fresh disk folders with files of known sizes, so that a size in the
// catalogue shows which file it came from. Tests go through Parse, which fixes the manifest's name
// and the order of the folders.
class CatalogueToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = lumenary::testing::MakeTempFolder("catalogue_tool_tests");
    disk1 = root / "disk1";
    disk2 = root / "disk2";
    fs::create_directories(disk1);
    fs::create_directories(disk2);
    // Each temporary stream closes at the end of its statement, so the sizes are final before a
    // manifest is parsed.
    std::ofstream(disk1 / "CALLZONE.EXE") << std::string(4321, 'c');
    // In lower case on purpose: the manifest asks for AREACOD1.DAT, so finding 77 bytes and not
    // the other folder's 5 shows that the search ignores case.
    std::ofstream(disk1 / "areacod1.dat") << std::string(77, 'a');
    std::ofstream(disk2 / "AREACOD1.DAT") << std::string(5, 'x');  // the first folder wins
    std::ofstream(disk2 / "CARS.TXT") << std::string(900, 't');
  }
  void TearDown() override { fs::remove_all(root); }
  std::vector<CatalogueProgram> Parse(const std::string& text) {
    // Leaves only the latest manifest's warnings for a test to look at.
    warnings.clear();
    return ParseManifest(text, "issue.cat", {disk1, disk2}, warnings);
  }

  fs::path root, disk1, disk2;
  std::vector<std::string> warnings;
};

TEST_F(CatalogueToolTest, ManifestBecomesTheCatalogueTheInstallerReads) {
  // Covers the accepted forms in one manifest: a program with no title or file name, a CR LF line,
  // a quoted title, sizes given or looked up, and adapter names in either case.
  auto programs = Parse(
      "# The demo issue\n"
      "program Issue shell\n"
      "  file MENU.EXE 1234\n"
      "program\n"
      "  file\n"
      "program Callzone: codes & zones\r\n"
      "  file CALLZONE.EXE\n"
      "  disk 2\n"
      "  graphics CGA vga\n"
      "  uses mouse printer\n"
      "  with AREACOD1.DAT\n"
      "  with CARS.TXT 12\n"
      "  with \"\" 3\n"
      "program \"  padded  \"\n"
      "  file README.TXT 0\n"
      "  uses keyboard\n"
      "  graphics text\n");
  // The nameless program and the associated file with an empty name are accepted without a
  // warning.
  EXPECT_TRUE(warnings.empty());
  std::vector<uint8_t> file = ShellProgramFile(CatalogueData(programs));
  EXPECT_EQ(std::string(file.begin(), file.begin() + 2), "MZ");
  std::optional<installer::Catalogue> catalogue = ReadBack(file);
  // An assertion, not an expectation, because the lines below dereference the result.
  ASSERT_TRUE(catalogue);
  ASSERT_EQ(catalogue->ProgramCount(), 4);
  EXPECT_EQ(catalogue->Title(1), "Issue shell");
  EXPECT_EQ(catalogue->Entry(1).size, 1234);
  // The manifest has no disk line for this program, so disk 1 is the default.
  EXPECT_EQ(catalogue->Entry(1).disk, 1);
  EXPECT_EQ(catalogue->Title(2), "");
  EXPECT_EQ(catalogue->Entry(2).name, "");
  EXPECT_EQ(catalogue->Entry(2).size, 0);
  const installer::ProgramEntry& callzone = catalogue->Entry(3);
  EXPECT_EQ(catalogue->Title(3), "Callzone: codes & zones");
  EXPECT_EQ(callzone.name, "CALLZONE.EXE");
  EXPECT_EQ(callzone.size, 4321) << "the size of the file in the first folder";
  EXPECT_EQ(callzone.disk, 2);
  // Both flag fields combine the words of their line: CGA and vga give 0x05, mouse and printer
  // 0x11.
  EXPECT_EQ(callzone.graphics_flags, 0x05);
  EXPECT_EQ(callzone.io_flags, 0x11);
  ASSERT_EQ(callzone.associated_files.size(), 3u);
  EXPECT_EQ(callzone.associated_files[0].name, "AREACOD1.DAT");
  EXPECT_EQ(callzone.associated_files[0].size, 77);
  EXPECT_EQ(callzone.associated_files[1].size, 12) << "a size written in the manifest wins";
  EXPECT_EQ(callzone.associated_files[2].name, "");
  // Quotes keep the blanks at both ends of the title.
  EXPECT_EQ(catalogue->Title(4), "  padded  ");
  // The words text and keyboard are accepted but set no flag.
  EXPECT_EQ(catalogue->Entry(4).graphics_flags, 0);
  EXPECT_EQ(catalogue->Entry(4).io_flags, 0);
  EXPECT_TRUE(catalogue->Entry(4).associated_files.empty());
}

TEST_F(CatalogueToolTest, EmptyManifestIsAnEmptyCatalogue) {
  std::vector<uint8_t> data = CatalogueData(Parse("# nothing yet\n\n"));
  // Comments and blank lines add nothing, so only two zero bytes remain, and the program file made
  // from them can still be read back.
  EXPECT_EQ(data, (std::vector<uint8_t>{0, 0}));
  std::optional<installer::Catalogue> catalogue = ReadBack(ShellProgramFile(data));
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(catalogue->ProgramCount(), 0);
}

TEST_F(CatalogueToolTest, WhatTheTablesCannotHoldIsWrittenWithAWarning) {
  std::string text;
  // With the line added after the loop, the manifest has 22 programs, a title of 50 characters and
  // a file name of 16.
  for (int i = 1; i <= 21; ++i) text += "program P" + std::to_string(i) + "\n  file P.EXE 1\n";
  text += "program A title that is much longer than thirty characters\n  file LONGFILENAME.EXE 1\n";
  auto programs = Parse(text);
  EXPECT_EQ(programs.size(), 22u);
  EXPECT_EQ(warnings.size(), 3u);
  std::vector<uint8_t> data = CatalogueData(programs);
  // The first byte is the program count. It shows that the surplus programs are written too, not
  // cut off.
  EXPECT_EQ(data[0], 22);
}

TEST_F(CatalogueToolTest, RefusesDataTheInstallerCannotReadWhole) {
  // 19 bytes of count and program, then 17 bytes for each file of a 12-character name.
  auto manifest = [](int files) {
    std::string text = "program A\n  file A.EXE 1\n";
    for (int i = 0; i < files; ++i) {
      // Adding to 10000000 and dropping the leading 1 pads the number to seven digits: 12 becomes
      // F0000012.DAT. Every name is thus 12 characters long, as the size sum needs.
      std::string number = std::to_string(10000000 + i);
      text += "  with F" + number.substr(1) + ".DAT 1\n";
    }
    return text;
  };
  // 19 + 3853 x 17 is 65520, exactly the limit. One more file makes 65537, which must be refused.
  EXPECT_EQ(CatalogueData(Parse(manifest(3853))).size(), installer::kMaxCatalogueData);
  EXPECT_THROW(CatalogueData(Parse(manifest(3854))), ManifestError);
}

TEST_F(CatalogueToolTest, RefusesWhatItCannotWrite) {
  const char* manifests[] = {
      "file A.EXE 1\n",                                // before the first program
      "program A\n  file A.EXE 1\n  disk 3\n",         // no third disk
      "program A\n  file NOWHERE.EXE\n",               // no size and no file
      "program A\n  file A.EXE -1\n",                  // negative size
      "program A\n  file A.EXE 3000000000\n",          // over 2 GiB
      "program A\n  file A.EXE 1\n  graphics SVGA\n",  // unknown adapter
      "program A\n  file A.EXE 1\n  uses joystick\n",
      "program A\n  size 12\n",         // unknown keyword
      "program A\n  with\n",            // an associated file needs a name
      "program A\n  with \"A.EXE 1\n",  // unclosed quote
  };
  // Printing the manifest tells which entry of the list failed.
  for (const char* text : manifests) EXPECT_THROW(Parse(text), ManifestError) << text;
  try {
    Parse("program A\n  file A.EXE 1\n  disk 3\n");
  } catch (const ManifestError& error) {
    EXPECT_NE(std::string(error.what()).find("issue.cat:3"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace issue::tools
