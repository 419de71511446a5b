// Copying one program: the room check, the disk prompts, the sources in two-drive mode,
// overwriting, a disk that fills, names that would leave the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "installer/tests/installer_fixture.h"
#include "platform/dos/dos.h"

namespace installer::testing {
namespace {

class CopyTest : public InstallerTest {
 protected:
  // Copies entry `index` to `path` from the option menu.
  void CopyEntry(int index, const std::string& path) {
    ChooseOption(2);
    PickEntry(index);
    AnswerPath(path);
  }
  void ExpectCopied(const IssueProgram& program, const std::string& folder) {
    EXPECT_TRUE(HardDiskFile(folder + "/" + program.main.name) == program.main.bytes)
        << program.main.name;
    for (const IssueFile& file : program.files)
      EXPECT_TRUE(HardDiskFile(folder + "/" + file.name) == file.bytes) << file.name;
  }
  // The room Callzone needs: 32,768 bytes, one whole cluster of a large disk.
  static std::vector<IssueProgram> RoomIssue() {
    std::vector<IssueProgram> issue = StandardIssue();
    issue[2].main.bytes = FileBytes("CALLZONE.EXE", 30000);
    issue[2].files[0].bytes = FileBytes("AREACOD1.DAT", 1968);
    return issue;
  }
  static std::string ReadHostFileOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void SetHardDiskFree(uint64_t bytes) { config_.pc.dos.drives[2].free_bytes = bytes; }
};

TEST_F(CopyTest, CopiesTheMainAndAssociatedFilesAndRedrawsTheList) {
  std::filesystem::create_directories(hard_disk_ / "LMN7");
  Start();
  CopyEntry(3, "C:\\LMN7");
  ExpectCopied(issue_[2], "LMN7");
  EXPECT_EQ(Attr(7, 50), 0x78) << "the list at rest again";
  EXPECT_TRUE(NoMessageOn(20));
  EXPECT_TRUE(RowIsBlank(21, 13, 72, 0x78));
  ChooseOption(2);
  EXPECT_EQ(Attr(9, 52), 0x4F) << "the copied program stays picked";
}

TEST_F(CopyTest, AnExistingFileIsOverwrittenAndAProgramWithoutFilesCopiesItsMainFile) {
  std::filesystem::create_directories(hard_disk_ / "LMN7");
  std::ofstream(hard_disk_ / "LMN7" / "QUICKJOT.EXE") << std::string(9000, 'z');
  Start();
  CopyEntry(4, "C:\\LMN7");
  ExpectCopied(issue_[3], "LMN7");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(hard_disk_ / "LMN7"), {}), 1);
}

TEST_F(CopyTest, ExactlyTheRoomNeededIsEnough) {
  WriteIssue(RoomIssue());
  std::filesystem::create_directories(hard_disk_ / "LMN7");
  SetHardDiskFree(32768);
  Start();
  CopyEntry(3, "C:\\LMN7");
  ExpectCopied(issue_[2], "LMN7");
}

TEST_F(CopyTest, TooLittleRoomSaysSoAndCopiesNothing) {
  WriteIssue(RoomIssue());
  std::filesystem::create_directories(hard_disk_ / "LMN7");
  SetHardDiskFree(32768 - 1);
  Start();
  ChooseOption(2);
  PickEntry(3);
  Type("c:\\lmn7");  // lower case: the path and the drive's letter become capitals
  Press("Enter");
  EXPECT_TEXT(21, 13, " Sorry, not enough room on C:");
  WaitMs(600);
  EXPECT_TRUE(RowIsBlank(21, 13, 72, 0x78));
  EXPECT_FALSE(OnHardDisk("LMN7/CALLZONE.EXE"));
  ChooseOption(2);
  PickEntry(3);
  EXPECT_TEXT(21, 23, "C:\\LMN7 ") << "stored in capitals";
}

TEST_F(CopyTest, TheRoomMessageNamesTheDrive) {
  std::filesystem::create_directories(root_ / "d");
  config_.pc.dos.drives.push_back({'D', root_ / "d", false, 100});
  Start();
  ChooseOption(2);
  PickEntry(3);
  Type("d:\\work");
  Press("Enter");
  Press("Enter");  // make the new path
  // Drive 4 is measured: 100 bytes free. The message shows for 500 ms.
  EXPECT_TEXT(21, 13, " Sorry, not enough room on D:");
  EXPECT_EQ(Attr(21, 13), 0x4F);
  WaitMs(600);
  EXPECT_TRUE(RowIsBlank(21, 13, 72, 0x78));
  EXPECT_FALSE(std::filesystem::exists(root_ / "d" / "WORK" / "CALLZONE.EXE"));
}

TEST_F(CopyTest, ADriveThatDoesNotExistHasNoRoom) {
  Start();
  ChooseOption(2);
  PickEntry(3);
  AnswerPath("Q:\\LMN");
  Type("y");
  EXPECT_TEXT(21, 13, " Sorry, not enough room on Q:");
  WaitMs(600);
  EXPECT_FALSE(finished());
}

TEST_F(CopyTest, AFileThatDoesNotFitIsRemovedNamedAndTheCopyStops) {
  // The catalogue says 32,768 bytes and the disk has them, but a file on the disk has grown since
  // the catalogue was made: the room check passes and the disk fills part way.
  WriteIssue(RoomIssue());
  std::ofstream(disk1_ / "AREACOD1.DAT", std::ios::binary) << FileBytes("AREACOD1.DAT", 4000);
  std::filesystem::create_directories(hard_disk_ / "LMN7");
  SetHardDiskFree(32768);
  Start();
  CopyEntry(3, "C:\\LMN7");
  EXPECT_TEXT(20, 13, " Sorry, AREACOD1.DAT did not fit on C:");
  EXPECT_TEXT(21, 13, "Press a key.");
  EXPECT_TRUE(HardDiskFile("LMN7/CALLZONE.EXE") == issue_[2].main.bytes) << "what fitted stays";
  EXPECT_FALSE(OnHardDisk("LMN7/AREACOD1.DAT")) << "no short file";
  EXPECT_FALSE(OnHardDisk("LMN7/AREACOD1.$$$"));
  EXPECT_FALSE(OnHardDisk("LMN7/CALLZONE.HLP")) << "nothing after it";
  Type(" ");
  EXPECT_FALSE(finished());
  EXPECT_TRUE(RowIsBlank(20, 13, 72, 0x78));
  EXPECT_TRUE(RowIsBlank(21, 13, 72, 0x78));
  EXPECT_EQ(Attr(7, 50), 0x78) << "the list at rest again";
}

TEST_F(CopyTest, AnAccentedDestinationIsOneFolderInEitherCaseWithAValidHostName) {
  Start();
  ChooseOption(2);
  PickEntry(3);
  Type("c:\\caf\x82");  // e acute, code page 437
  Press("Enter");
  Press("Enter");  // make the new path
  EXPECT_FALSE(finished()) << Row(21);
  std::vector<std::string> folders;
  for (const auto& entry : std::filesystem::directory_iterator(hard_disk_))
    folders.push_back(entry.path().filename().string());
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(folders[0], "CAF\u00c9") << "CAFE with a capital e acute, in UTF-8";
  ExpectCopied(issue_[2], folders[0]);
}

TEST_F(CopyTest, DiskPromptsWhenDisksAreSwappedInOneDrive) {
  std::filesystem::create_directories(hard_disk_ / "LMN7");
  Start({.disk_swap = 1});
  CopyEntry(5, "C:\\LMN7");  // Viewer, on disk 2
  EXPECT_TEXT(20, 13, "Put Disk #2 in drive");
  EXPECT_NE(Char(20, 33), '.');
  EXPECT_EQ(Attr(20, 13), 0x4F);
  EXPECT_TEXT(21, 13, "Press a key when done - ESC to abort.");
  Click({23, 5});  // a button does not answer, not even on the exit spot, not now and not later
  Type(" ");       // a key without a disk change: asked again
  EXPECT_TEXT(20, 13, "Put Disk #2 in drive");
  PutDiskInDriveA(2);
  Type(" ");
  ExpectCopied(issue_[4], "LMN7");
  // Then disk 1 goes back in for the rest of the issue.
  EXPECT_TEXT(20, 13, "Put Disk #1 in drive.");
  PutDiskInDriveA(1);
  Type(" ");
  EXPECT_TRUE(RowIsBlank(20, 13, 72, 0x78));
  EXPECT_EQ(Attr(7, 50), 0x78);
  EXPECT_FALSE(finished()) << "the click was not kept for the menu";
}

TEST_F(CopyTest, EscAtTheDiskPromptStops) {
  Start({.disk_swap = 1});
  CopyEntry(6, "C:\\LMN7");
  Press("Enter");  // make the path
  EXPECT_TEXT(20, 13, "Put Disk #2 in drive");
  Press("Esc");
  EXPECT_TRUE(RowIsBlank(20, 13, 72, 0x78));
  EXPECT_FALSE(OnHardDisk("LMN7/BIG.EXE"));
  EXPECT_EQ(Attr(7, 50), 0x78) << "the list redrawn at rest";
}

TEST_F(CopyTest, TwoDrivesStartedFromB) {
  // Disk 1 in B: (where the installer starts), disk 2 in A:.
  config_.pc.dos.drives[0].folder = disk2_;
  config_.pc.dos.drives[1].folder = disk1_;
  config_.pc.dos.current_drive = 'B';
  std::filesystem::create_directories(hard_disk_ / "LMN7");
  Start({.drive_mode = 2, .disk_swap = 1}, 'B');
  CopyEntry(5, "C:\\LMN7");  // disk 2: read from A:
  ExpectCopied(issue_[4], "LMN7");
  CopyEntry(3, "C:\\LMN7");  // disk 1: read from B:
  ExpectCopied(issue_[2], "LMN7");
  EXPECT_TRUE(NoMessageOn(20)) << "no disk prompt with two drives";
}

TEST_F(CopyTest, AnIssueCopiedOntoItselfKeepsItsFiles) {
  // An installed issue run from the hard disk, and copied to where it stands.
  config_.pc.dos.drives = {{'C', disk1_, false}};
  config_.pc.dos.current_drive = 'C';
  Start({}, 'C');
  CopyEntry(3, "c:\\.\\");
  EXPECT_FALSE(finished());
  EXPECT_TRUE(ReadHostFileOf(disk1_ / "CALLZONE.EXE") == issue_[2].main.bytes);
  EXPECT_TRUE(ReadHostFileOf(disk1_ / "AREACOD1.DAT") == issue_[2].files[0].bytes);
}

TEST_F(CopyTest, AMissingSourceFileEndsWithARuntimeError) {
  Start();
  std::filesystem::remove(disk1_ / "CALLZONE.HLP");
  CopyEntry(3, "C:\\");
  ASSERT_TRUE(finished());
  EXPECT_EQ(exit_code(), 2);
  EXPECT_TRUE(HardDiskFile("AREACOD1.DAT") == issue_[2].files[0].bytes) << "what was copied stays";
}

TEST_F(CopyTest, ADirectoryThatCouldNotBeMadeEndsAtTheFirstFile) {
  std::ofstream(hard_disk_ / "BLOCK") << "a file in the way";
  Start();
  CopyEntry(3, "C:\\BLOCK\\SUB");
  Type("y");  // accepted although BLOCK cannot become a directory
  ASSERT_TRUE(finished());
  EXPECT_EQ(exit_code(), 3);
  bool reported = false;
  for (int row = 1; row <= 25; ++row)
    reported |= Row(row).find("Runtime error 003 at 0002:0056.") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST_F(CopyTest, ANameWithAPathIsRefused) {
  std::vector<IssueProgram> issue = StandardIssue();
  issue[2].files.push_back({"..\\..\\EVIL.BAT", "echo"});
  WriteIssue(issue);
  std::filesystem::create_directories(hard_disk_ / "LMN7" / "SUB");
  Start();
  CopyEntry(3, "C:\\LMN7\\SUB");
  ASSERT_TRUE(finished());
  EXPECT_EQ(exit_code(), 3);
  EXPECT_FALSE(OnHardDisk("EVIL.BAT"));
  EXPECT_FALSE(OnHardDisk("LMN7/EVIL.BAT"));
}

}  // namespace
}  // namespace installer::testing
