// Expected screens as data: a screen written out reads back as itself, and a difference in one
// cell's character or attribute fails with that row shown, expected above got.
#include "tests/support/screen_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace lumenary::testing {
namespace {

// Every character but 00h (which shows as a blank) and a run of attributes, blinking ones too.
pc::DisplayView Picture() {
  pc::DisplayView screen;
  // The character is never 00h, since the remainder runs from 0 to 254 and 1 is added. The
  // attribute rises by 11h a row, so each row has a value of its own: 07h, 18h, 29h and so on to
  // the last, 19Fh cut to 9Fh. The tests below depend on both sums.
  for (size_t i = 0; i < screen.cells.size(); ++i) {
    screen.cells[i].character = static_cast<uint8_t>(1 + i % 255);
    screen.cells[i].attribute = static_cast<uint8_t>(0x07 + (i / 80) * 0x11);
  }
  return screen;
}

class ScreenFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before ScreenIs opens the file.
    std::ofstream(file, std::ios::binary) << "# a picture\n" << ScreenSourceText(Picture());
  }
  // For screens that should differ from the file: a match is itself a test failure here.
  std::string Failure(const pc::DisplayView& screen) const {
    ::testing::AssertionResult result = ScreenIs(screen, file);
    EXPECT_FALSE(result);
    return result.message();
  }

  // The folder has to be declared before the path, whose initializer uses it.
  TempFolder folder{"screen-file"};
  std::string file = (folder / "picture.scr").string();
};

TEST_F(ScreenFileTest, TheScreenWrittenOutIsTheScreen) {
  EXPECT_TRUE(ScreenIs(Picture(), file));
  shared::tools::ScreenSource source = shared::tools::ReadScreenSource(file);
  pc::DisplayView screen = Picture();
  // The sizes have to agree before the loop indexes both by the same number.
  ASSERT_EQ(source.characters.size(), screen.cells.size());
  for (size_t i = 0; i < screen.cells.size(); ++i) {
    ASSERT_EQ(source.characters[i], screen.cells[i].character) << i;
    ASSERT_EQ(source.attributes[i], screen.cells[i].attribute) << i;
  }
}

TEST_F(ScreenFileTest, ADifferingCellShowsItsRowExpectedAboveGot) {
  pc::DisplayView screen = Picture();
  // At counts from 0 and the messages from 1, so (2, 4) is row 3, column 5.
  screen.At(2, 4).character = 'x';
  std::string message = Failure(screen);
  EXPECT_NE(message.find("in 1 row"), std::string::npos) << message;
  EXPECT_NE(message.find("row 3 characters differ in column 5\n"), std::string::npos) << message;
  EXPECT_EQ(message.find("attributes"), std::string::npos) << message;
  // Row 3 starts at cell 160, whose character is 1 + 160 = A1h; that is í in code page 437, the
  // bytes C3 AD in UTF-8.
  EXPECT_NE(message.find("  got      |\xC3\xAD"), std::string::npos)
      << "row 3 from 0xA1" << message;

  screen = Picture();
  // No row of the picture has 4Fh, so the file's legend has no letter for it; two neighbouring
  // cells show that columns are joined into a range.
  screen.At(24, 78).attribute = 0x4F;
  screen.At(24, 79).attribute = 0x4F;
  screen.At(0, 0).attribute = 0x18;  // another row's letter: in the legend
  message = Failure(screen);
  EXPECT_NE(message.find("in 2 rows"), std::string::npos) << message;
  EXPECT_NE(message.find("row 1 attributes differ in column 1\n"), std::string::npos) << message;
  EXPECT_NE(message.find("row 25 attributes differ in columns 79-80\n"), std::string::npos)
      << message;
  EXPECT_NE(message.find("(not in the legend) is 4F"), std::string::npos) << message;
  EXPECT_EQ(message.find("characters differ"), std::string::npos) << message;
}

TEST_F(ScreenFileTest, CellsOfTheUncheckedLetterAreNotCompared) {
  // Row 2's cells, columns 1-3, left open.
  shared::tools::ScreenSource source = shared::tools::ReadScreenSource(file);
  std::string text = ScreenSourceText(Picture());
  const std::string row2 = "|" + source.letters.substr(80, 80) + "|\n";
  // The search starts at the attribute grid so that a row of the character grid cannot match.
  size_t at = text.find(row2, text.find("attributes\n"));
  ASSERT_NE(at, std::string::npos);
  text.replace(at + 1, 3, "???");
  // The setting has to stand before the legend, so the first 7 characters, "legend" and its line
  // feed, are replaced by a legend that also knows the open letter. The replacement stays in text,
  // which is used again below.
  std::ofstream(file, std::ios::binary) << "unchecked ?\n"
                                        << text.replace(0, 7, "legend\n  ? 00  open\n");
  pc::DisplayView screen = Picture();
  for (int column = 0; column < 3; ++column) screen.At(1, column) = {'x', 0x4F};
  EXPECT_TRUE(ScreenIs(screen, file));
  // What is written out keeps them open, the file's characters in them.
  std::string written = ScreenSourceText(screen, shared::tools::ReadScreenSource(file));
  EXPECT_EQ(written.rfind("unchecked ?\n", 0), 0u) << written;
  EXPECT_NE(written.find("|???" + row2.substr(4)), std::string::npos) << written;
  shared::tools::ScreenSource reread = shared::tools::ParseScreenSource(written, "written");
  for (size_t i = 80; i < 83; ++i) EXPECT_EQ(reread.characters[i], source.characters[i]) << i;
  screen.At(1, 3).character = 'x';
  std::string message = Failure(screen);
  EXPECT_NE(message.find("row 2 characters differ in column 4\n"), std::string::npos) << message;
  // The legend still has the question mark but no tilde, so the setting names an unknown letter.
  std::ofstream(file, std::ios::binary) << "unchecked ~\n" << text;
  EXPECT_NE(Failure(screen).find("unchecked names no letter"), std::string::npos);
}

TEST_F(ScreenFileTest, AFileThatIsNotAWholeScreenFails) {
  std::ofstream(file, std::ios::binary) << "legend\n  a 07\ncharacters\n|ab|\nattributes\n|aa|\n";
  EXPECT_NE(Failure(Picture()).find("1 rows of 2 columns"), std::string::npos);
  std::filesystem::remove(file);
  EXPECT_NE(Failure(Picture()).find("cannot open"), std::string::npos);
  pc::DisplayView graphics = Picture();
  graphics.text_mode = false;
  // The file was removed above; a whole one is put back so that the graphics mode is the one
  // reason left to fail.
  std::ofstream(file, std::ios::binary) << ScreenSourceText(Picture());
  EXPECT_NE(Failure(graphics).find("graphics"), std::string::npos);
}

}  // namespace
}  // namespace lumenary::testing
