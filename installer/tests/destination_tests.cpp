// The path prompt, the check of the destination and the making of missing directories.
#include <gtest/gtest.h>

#include <filesystem>

#include "installer/tests/installer_fixture.h"

namespace installer::testing {
namespace {

// Each test drives the installer with keys and reads the result from the screen cells and the hard
// disk folder. Rows and columns count from 1.
class DestinationTest : public InstallerTest {
 protected:
  // Option 2 with Callzone picked: the path prompt is up.
  void StartCopyPrompt(const ShellSettings& settings = {}) {
    Start(settings);
    ChooseOption(2);
    PickEntry(3);
  }
};

TEST_F(DestinationTest, ThePromptOffersTheDefaultPath) {
  StartCopyPrompt({.issue = 42});
  // The issue number set above becomes the end of the offered path. The label with its blank takes
  // ten columns, so the field starts at column 23, where the other tests look for the path.
  EXPECT_TEXT(21, 13, "Path Name C:\\LMN42");
  EXPECT_EQ(Attr(21, 13), 0x79);
  EXPECT_EQ(Attr(21, 23), 0x0F);
  EXPECT_TEXT(25, 21, "Enter Path - CR to accept; ESC to quit.");
  EXPECT_EQ(Attr(25, 21), 0x1E);
}

TEST_F(DestinationTest, EscLeavesEverythingAsItWas) {
  StartCopyPrompt();
  Type("D:\\ELSEWHERE");
  Press("Esc");
  EXPECT_TRUE(RowIsBlank(21, 13, 72, 0x78));
  EXPECT_TEXT(25, 17, "TAB, UpArrow, DnArrow to move.  ENTER to choose.") << "centred from now on";
  EXPECT_EQ(Attr(7, 50), 0x7F) << "the list keeps its raised frame";
  EXPECT_EQ(Attr(10, 16), 0x2F);
  // The prompt is opened a second time because the typed text is gone from the screen either way;
  // what it offers now shows whether Esc kept the stored path.
  ChooseOption(2);
  PickEntry(3);
  EXPECT_TEXT(21, 23, "C:\\LMN7 ") << "the stored path is unchanged";
  EXPECT_FALSE(OnHardDisk("LMN7"));
}

TEST_F(DestinationTest, FirstPrintableKeyClearsTheFieldEditingKeysKeepIt) {
  StartCopyPrompt();
  Type("x");
  // The blanks after the x matter: they show that the seven characters of C:\LMN7 were wiped and
  // not just overtyped at the front.
  EXPECT_TEXT(21, 23, "x       ");
  Press("Esc");
  ChooseOption(2);
  PickEntry(3);
  // Backspace takes the 7 off C:\LMN7, and the 8 then lands at the end, giving C:\LMN8.
  Press("Backspace");  // an editing key first: the offered text stays for editing
  Type("8");
  EXPECT_TEXT(21, 23, "C:\\LMN8 ");
}

TEST_F(DestinationTest, MissingPathMadeThreeLevelsDeepAfterEnter) {
  StartCopyPrompt();
  AnswerPath("C:\\ONE\\TWO\\THREE");
  EXPECT_TEXT(20, 13, " Path Not Found! ");
  EXPECT_EQ(Attr(20, 13), 0x4F);
  EXPECT_TEXT(21, 13, "Make new path?  [Y] ");
  EXPECT_EQ(Attr(21, 13), 0x7E);
  Press("Enter");  // the default, Y
  EXPECT_TRUE(std::filesystem::is_directory(hard_disk_ / "ONE" / "TWO" / "THREE"));
  EXPECT_EQ(HardDiskFile("ONE/TWO/THREE/CALLZONE.EXE"), FileBytes("CALLZONE.EXE", 5000));
  EXPECT_TRUE(RowIsBlank(20, 13, 72, 0x78));
  EXPECT_TRUE(RowIsBlank(21, 13, 72, 0x78));
}

TEST_F(DestinationTest, NoAtTheQuestionCopiesNothing) {
  StartCopyPrompt();
  AnswerPath("C:\\NEW");
  // One key answers the question, without Enter. The folder must still be missing afterwards, so
  // nothing may be created before the answer.
  Type("n");
  EXPECT_FALSE(OnHardDisk("NEW"));
  EXPECT_TRUE(RowIsBlank(20, 13, 72, 0x78));
  EXPECT_EQ(Attr(10, 16), 0x2F) << "back in the menu";
}

TEST_F(DestinationTest, ExistingEmptyDirectoryTrailingBackslashAndTheRoot) {
  // The folder is left empty on purpose: a check that looked for files inside it would wrongly
  // report the path as missing.
  std::filesystem::create_directories(hard_disk_ / "LMN7");
  StartCopyPrompt();
  AnswerPath("C:\\LMN7\\");  // no question: the directory is there
  EXPECT_EQ(HardDiskFile("LMN7/CALLZONE.HLP"), FileBytes("CALLZONE.HLP", 800));
  ChooseOption(2);
  PickEntry(3);
  EXPECT_TEXT(21, 23, "C:\\LMN7 ") << "stored without the backslash";
  Press("Esc");
  ChooseOption(2);
  PickEntry(4);
  // Here the backslash belongs to the root, so the file name has to follow it directly, with no
  // folder between.
  AnswerPath("C:\\");  // the bare drive: straight into the root
  EXPECT_EQ(HardDiskFile("QUICKJOT.EXE"), FileBytes("QUICKJOT.EXE", 3000));
}

}  // namespace
}  // namespace installer::testing
