// Installing the whole issue in two passes, and the information window.
#include <gtest/gtest.h>

#include <filesystem>

#include "installer/tests/installer_fixture.h"

namespace installer::testing {
namespace {

class InstallTest : public InstallerTest {
 protected:
  // An issue that needs no disk swapping has every file on the one disk in the drive.
  void OneDiskIssue() {
    disk2_ = disk1_;
    WriteIssue(issue_);
  }
  void Install(const std::string& path) {
    ChooseOption(3);
    AnswerPath(path);
  }
  // Every file of every entry on `disk` is in the folder, byte for byte.
  void ExpectDiskInstalled(int disk, const std::string& folder) {
    for (const IssueProgram& program : issue_) {
      if (program.disk != disk) continue;
      if (program.main.name != "MENU.EXE") {
        EXPECT_TRUE(HardDiskFile(folder + "/" + program.main.name) == program.main.bytes)
            << program.main.name;
      }
      for (const IssueFile& file : program.files)
        EXPECT_TRUE(HardDiskFile(folder + "/" + file.name) == file.bytes) << file.name;
    }
  }
};

TEST_F(InstallTest, BothDisksWithoutSwappingHiddenEntriesIncluded) {
  OneDiskIssue();
  Start();
  Install("C:\\LMN7");
  Press("Enter");  // make the path
  ExpectDiskInstalled(1, "LMN7");
  ExpectDiskInstalled(2, "LMN7");
  EXPECT_TRUE(OnHardDisk("LMN7/MENU.EXE")) << "the shell, a hidden entry, is installed too";
  EXPECT_TRUE(OnHardDisk("LMN7/INSTALL.EXE"));
  EXPECT_TRUE(RowIsBlank(20, 13, 72, 0x78));
  EXPECT_EQ(Attr(12, 16), 0x2F) << "back in the menu on option 3";
}

TEST_F(InstallTest, TheSecondDiskIsAskedForAndEscKeepsTheFirst) {
  Start({.disk_swap = 1});
  Install("C:\\");
  EXPECT_TEXT(20, 13, "Put Disk #2 in drive.");
  EXPECT_TEXT(21, 13, "Press a key when done - ESC to abort.");
  ExpectDiskInstalled(1, ".");
  EXPECT_FALSE(OnHardDisk("VIEWER.EXE"));
  Press("Esc");
  EXPECT_TRUE(RowIsBlank(20, 13, 72, 0x78));
  EXPECT_FALSE(OnHardDisk("VIEWER.EXE"));
}

TEST_F(InstallTest, TheSecondDiskIsCopiedOnceItIsIn) {
  Start({.disk_swap = 1});
  Install("C:\\");
  Type("x");  // still disk 1: asked again
  EXPECT_TEXT(20, 13, "Put Disk #2 in drive.");
  PutDiskInDriveA(2);
  Type("x");
  ExpectDiskInstalled(2, ".");
  EXPECT_TEXT(20, 13, "Put Disk #1 in drive.") << "then disk 1 goes back in";
  PutDiskInDriveA(1);
  Type("x");
  EXPECT_TRUE(RowIsBlank(20, 13, 72, 0x78));
  EXPECT_EQ(Attr(12, 16), 0x2F) << "back in the menu";
}

TEST_F(InstallTest, ADiskThatFillsStopsAtTheFileThatDidNotFitAndLeavesNoShortFile) {
  OneDiskIssue();
  config_.pc.dos.drives[2].free_bytes = 20000;
  Start();
  Install("C:\\");
  const std::string message = Text(20, 13, 60);
  EXPECT_EQ(message.find(" Sorry, "), 0u) << message;
  EXPECT_NE(message.find(" did not fit on C:"), std::string::npos) << message;
  EXPECT_TEXT(21, 13, "Press a key.");
  // Every file on the disk is a whole copy; the one named is not there.
  const std::string unfitted = message.substr(8, message.find(" did not") - 8);
  size_t whole = 0;
  for (const IssueProgram& program : issue_) {
    std::vector<IssueFile> files = program.files;
    files.push_back(program.main);
    for (const IssueFile& file : files) {
      if (file.name == "MENU.EXE" || !OnHardDisk(file.name))
        continue;  // the shell holds the catalogue too
      EXPECT_TRUE(HardDiskFile(file.name) == file.bytes) << file.name;
      ++whole;
    }
  }
  EXPECT_GT(whole, 0u);
  EXPECT_FALSE(OnHardDisk(unfitted)) << unfitted;
  for (const auto& entry : std::filesystem::directory_iterator(hard_disk_))
    EXPECT_NE(entry.path().extension(), ".$$$") << entry.path();
  Type(" ");
  EXPECT_FALSE(finished());
  EXPECT_TRUE(RowIsBlank(20, 13, 72, 0x78));
  EXPECT_EQ(Attr(12, 16), 0x2F) << "back in the menu on option 3";
}

TEST_F(InstallTest, EscAtThePromptOrNoAtTheQuestionCopiesNothing) {
  Start();
  ChooseOption(3);
  Press("Esc");
  Install("C:\\NEW");
  Type("N");
  EXPECT_TRUE(std::filesystem::is_empty(hard_disk_));
}

TEST_F(InstallTest, TheLaterOfTwoEntriesWithOneNameWins) {
  // README.TXT on each disk, with different contents: the second pass overwrites the first.
  std::vector<IssueProgram> issue = StandardIssue();
  issue[3].files.push_back({"README.TXT", FileBytes("FIRST", 500)});
  issue[4].files.push_back({"README.TXT", FileBytes("SECOND", 700)});
  WriteIssue(issue);
  Start({.disk_swap = 1});
  Install("C:\\");
  EXPECT_EQ(HardDiskFile("README.TXT"), FileBytes("FIRST", 500));
  PutDiskInDriveA(2);
  Type(" ");
  EXPECT_EQ(HardDiskFile("README.TXT"), FileBytes("SECOND", 700));
  Press("Esc");  // disk 1 need not go back in
}

using InformationTest = InstallerTest;

TEST_F(InformationTest, TheWindowForAProgramWithFiles) {
  Start();
  ChooseOption(1);
  PickEntry(3);  // Callzone: text only, keyboard, no printer, two files
  EXPECT_TRUE(ScreenIs("installer/tests/screens/information_callzone.scr"));
}

TEST_F(InformationTest, FlagCasesAndNoFiles) {
  Start();
  ChooseOption(1);
  PickEntry(4);  // Quickjot: all four adapters, mouse and printer, no files
  EXPECT_TEXT(11, 28, "CGA/EGA/VGA/Herc");
  EXPECT_TEXT(12, 28, "Mouse");
  EXPECT_TEXT(13, 28, "Printer");
  EXPECT_TEXT(8, 55, "No Files");
  EXPECT_EQ(Char(9, 60), 0xDF) << "the small box, three rows high";
  Click({20, 40});  // a button closes the window too
  EXPECT_EQ(Attr(10, 52), 0x4F) << "the pick list again, on Quickjot";
  PickEntry(5);  // Viewer: VGA, mouse, no printer
  EXPECT_TEXT(11, 28, "VGA ");
  EXPECT_TEXT(12, 28, "Mouse");
  EXPECT_TEXT(13, 28, "N/A");
}

TEST_F(InformationTest, ClosingBringsTheScreenBackAndCopyToTheBar) {
  Start();
  ChooseOption(1);
  std::vector<std::string> before;
  for (int row = 5; row <= 22; ++row) before.push_back(Row(row));
  PickEntry(3);  // the pick list stands highlighted on Callzone under the window
  Press("Enter");
  for (int row = 5; row <= 22; ++row)
    EXPECT_EQ(Row(row), before[static_cast<size_t>(row - 5)]) << "row " << row;
  EXPECT_TEXT(4, 17, "COPY                          ");
  EXPECT_EQ(Attr(7, 50), 0x7F) << "the list frame raised again";
  Press("Esc");
  EXPECT_EQ(Attr(7, 50), 0x78) << "the list at rest after the loop";
}

}  // namespace
}  // namespace installer::testing
