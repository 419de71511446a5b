// The installer on the demo issue's own disks, as lumenary runs it: the issue shell on A: starts
// INSTALL.EXE, the disks are changed the way the front end's disk command changes them, and C: is
// the hard disk. One drive, where disk 2 has to be put into A: when the installer asks, and two
// drives, where it never asks. And the menu itself on those disks, for what it starts besides.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "callzone/callzone_program.h"
#include "installer/installer_program.h"
#include "issue/issue_shell_program.h"
#include "platform/command/command_interpreter.h"
#include "platform/launcher/floppy_disks.h"
#include "platform/pc/headless_pc.h"
#include "quickjot/quickjot_program.h"
#include "viewer/viewer_program.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDisks = LUMENARY_BUILT_ISSUE;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class IssueInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hard_disk_ = fs::temp_directory_path() /
                 ("issue-install-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(hard_disk_);
    fs::create_directories(hard_disk_);
    issue::AddIssueShell(programs_);
    installer::AddInstallerProgram(programs_);
    viewer::AddViewer(programs_);
    quickjot::AddQuickjot(programs_);
    callzone::AddCallzoneProgram(programs_);
    pc::command::AddCommandInterpreter(programs_, {});
  }
  void TearDown() override { fs::remove_all(hard_disk_); }

  // The shell with the installer, on `drives` floppy drives, as lumenary starts it.
  void Start(int drives) {
    Boot(drives, std::string(drives == 2 ? " /D:2" : " /S:1") + " /I:12 A:\\INSTALL.EXE");
    ASSERT_EQ(pc_->Text(10, 16, 19), "Copy Single Program") << Screen();
  }
  // MENU.EXE with `tail` (the menu itself when it is empty).
  void Boot(int drives, const std::string& tail) {
    floppies_ = std::make_unique<pc::launcher::FloppyDisks>(
        std::vector<fs::path>{kDisks / "DISK1", kDisks / "DISK2"}, drives);
    pc::HeadlessPcConfig config;
    config.pc.dos.drives.push_back({'C', hard_disk_});
    for (const pc::launcher::DriveSetting& drive : floppies_->StartingDrives()) {
      config.pc.dos.drives.push_back({drive.letter, drive.folder, drive.read_only});
    }
    config.pc.dos.current_drive = 'A';
    pc_ = std::make_unique<pc::HeadlessPc>(programs_, config);
    pc_->Start("A:\\MENU.EXE", tail);
  }

  // The DOS prompt on the hard disk (COMMAND.COM on C:), the issue's disks in two drives.
  void BootPrompt() {
    std::ofstream(hard_disk_ / "COMMAND.COM") << "MZ";
    pc::HeadlessPcConfig config;
    config.pc.dos.drives = {{'C', hard_disk_, false, std::nullopt},
                            {'A', kDisks / "DISK1", true, std::nullopt},
                            {'B', kDisks / "DISK2", true, std::nullopt}};
    config.pc.dos.current_drive = 'C';
    config.pc.dos.comspec = "C:\\COMMAND.COM";
    pc_ = std::make_unique<pc::HeadlessPc>(programs_, config);
    pc_->Start("C:\\COMMAND.COM");
  }

  // Option k of the installer's menu; the menu keeps its last option, shown in 2Fh.
  void ChooseOption(int option) {
    for (int i = 0; i < 4 && pc_->Attribute(8 + 2 * (option - 1), 16) != 0x2F; ++i)
      pc_->Press("Down");
    pc_->Press("Enter");
  }
  // The default destination (C:\LMN12) taken and made.
  void AcceptNewPath() {
    ASSERT_NE(pc_->Row(21).find("C:\\LMN12"), std::string::npos) << Screen();
    pc_->Press("Enter");
    ASSERT_NE(pc_->Row(21).find("Make new path?"), std::string::npos) << Screen();
    pc_->Type("y");
  }
  void InsertDisk(int disk) {
    EXPECT_EQ(floppies_->Insert(pc_->pc().dos(), 'A', disk),
              "Disk " + std::to_string(disk) + " is in drive A:");
  }
  std::string Prompt() const { return pc_->Text(20, 13, 22) + "|" + pc_->Text(21, 13, 37); }
  bool ScreenHas(const std::string& text) const { return Screen().find(text) != std::string::npos; }
  std::string Screen() const {
    std::string text;
    for (int row = 1; row <= 25; ++row) text += pc_->Row(row) + "\n";
    return text;
  }
  // Every file of an issue disk, byte for byte, in C:\LMN12.
  void ExpectInstalled(const fs::path& disk) {
    for (const auto& file : fs::directory_iterator(disk)) {
      const fs::path copy = hard_disk_ / "LMN12" / file.path().filename();
      ASSERT_TRUE(fs::exists(copy)) << copy;
      EXPECT_EQ(ReadFile(copy), ReadFile(file.path())) << copy;
    }
  }

  fs::path hard_disk_;
  pc::dos::ProgramTable programs_;
  std::unique_ptr<pc::launcher::FloppyDisks> floppies_;
  std::unique_ptr<pc::HeadlessPc> pc_;
};

TEST_F(IssueInstallTest, OneDriveCopiesCallzoneOnceDiskTwoIsInAndAsksForDiskOneBack) {
  Start(1);
  ChooseOption(2);
  pc_->Press("Enter");  // the first program offered: Callzone, on disk 2
  AcceptNewPath();
  const std::string disk_2_prompt = "Put Disk #2 in drive  |Press a key when done - ESC to abort.";
  EXPECT_EQ(Prompt(), disk_2_prompt) << Screen();
  pc_->Press("Space");  // a key without changing the disk: asked again, nothing copied
  EXPECT_EQ(Prompt(), disk_2_prompt) << Screen();
  EXPECT_TRUE(fs::is_empty(hard_disk_ / "LMN12"));

  InsertDisk(2);
  pc_->Press("Space");
  ExpectInstalled(kDisks / "DISK2");
  EXPECT_EQ(Prompt(), "Put Disk #1 in drive. |Press a key when done - ESC to abort.") << Screen();
  InsertDisk(1);
  pc_->Press("Space");
  EXPECT_EQ(pc_->Text(20, 13, 22), std::string(22, ' ')) << Screen();
  EXPECT_EQ(pc_->Text(9, 52, 21), "Callzone Phone & Time") << "the list is back";
}

// While the installer asks for a disk the front end hears that the PC waits for one in A:, so it
// can say how to change it; the change, or the user's answer, ends that.
TEST_F(IssueInstallTest, TheFrontEndHearsOfTheDiskThePcWaitsFor) {
  Start(1);
  auto waiting = [this] { return pc_->front_end().waiting_for_disk(); };
  EXPECT_EQ(waiting(), std::nullopt) << "the installer's menu waits for a choice, not a disk";
  ChooseOption(2);
  pc_->Press("Enter");
  AcceptNewPath();
  ASSERT_EQ(Prompt(), "Put Disk #2 in drive  |Press a key when done - ESC to abort.") << Screen();
  EXPECT_EQ(waiting(), 'A');
  pc_->Press("Esc");
  EXPECT_EQ(waiting(), std::nullopt) << "Esc ended the wait: the list waits for a choice\n"
                                     << Screen();

  ChooseOption(2);
  pc_->Press("Enter");  // Callzone again
  pc_->Press("Enter");  // into C:\LMN12, made the first time
  ASSERT_EQ(Prompt(), "Put Disk #2 in drive  |Press a key when done - ESC to abort.") << Screen();
  pc_->Press("Space");  // the disk is not in yet: asked again
  EXPECT_EQ(waiting(), 'A');
  InsertDisk(2);
  EXPECT_EQ(waiting(), std::nullopt) << "the disk went in while the PC waited for the key";
  pc_->Press("Space");
  ExpectInstalled(kDisks / "DISK2");
  EXPECT_EQ(Prompt(), "Put Disk #1 in drive. |Press a key when done - ESC to abort.") << Screen();
  EXPECT_EQ(waiting(), 'A');
  InsertDisk(1);
  pc_->Press("Space");
  EXPECT_EQ(waiting(), std::nullopt);
}

TEST_F(IssueInstallTest, OneDriveInstallsTheWholeIssueWithOneSwapAndDiskOneBack) {
  Start(1);
  ChooseOption(3);
  AcceptNewPath();
  EXPECT_EQ(Prompt(), "Put Disk #2 in drive. |Press a key when done - ESC to abort.") << Screen();
  ExpectInstalled(kDisks / "DISK1");
  InsertDisk(2);
  pc_->Press("Space");
  ExpectInstalled(kDisks / "DISK2");
  EXPECT_EQ(Prompt(), "Put Disk #1 in drive. |Press a key when done - ESC to abort.") << Screen();
  InsertDisk(1);
  pc_->Press("Space");
  EXPECT_EQ(pc_->Text(20, 13, 22), std::string(22, ' ')) << Screen();
}

TEST_F(IssueInstallTest, TwoDrivesReadDiskTwoFromBWithoutAsking) {
  Start(2);
  ChooseOption(2);
  pc_->Press("Enter");
  AcceptNewPath();
  ExpectInstalled(kDisks / "DISK2");
  EXPECT_EQ(pc_->Text(20, 13, 22), std::string(22, ' ')) << "no prompt: " << Screen();
  ChooseOption(3);
  pc_->Press("Enter");  // the path exists now: no question
  ExpectInstalled(kDisks / "DISK1");
  EXPECT_EQ(pc_->Text(20, 13, 22), std::string(22, ' ')) << Screen();
}

// After Install to Hard Drive the articles' "CD \LMN12" and "MENU" run the issue from the hard
// disk: the menu of C:\LMN12\MENU.TXT, its articles in the viewer and Callzone with its tables,
// all from C:\LMN12, and leaving the menu comes back to the prompt.
TEST_F(IssueInstallTest, AfterInstallingEverythingMenuRunsTheIssueFromTheHardDisk) {
  Start(2);
  ChooseOption(3);
  AcceptNewPath();
  ExpectInstalled(kDisks / "DISK1");
  ExpectInstalled(kDisks / "DISK2");
  BootPrompt();
  pc_->Type("CD \\LMN12\rMENU\r");
  ASSERT_EQ(pc_->Text(1, 3, 8), "Lumenary") << Screen();
  ASSERT_TRUE(ScreenHas("Issue 12")) << Screen();
  pc_->Press("Enter");
  ASSERT_TRUE(ScreenHas("CALLZONE: WHO ANSWERS")) << Screen();
  pc_->Press("Esc");
  for (int i = 0; i < 5 && !ScreenHas("Telephone codes and the time"); ++i) pc_->Type("c");
  pc_->Press("Enter");
  EXPECT_FALSE(ScreenHas("Put the disk")) << Screen();
  ASSERT_TRUE(ScreenHas("Press a key to continue.")) << Screen();
  pc_->Type(" ");
  ASSERT_TRUE(ScreenHas("Press the Letter to make selection")) << "its tables found: " << Screen();
  pc_->Press("Esc");
  ASSERT_TRUE(ScreenHas("Lumenary")) << Screen();
  pc_->Press("Esc");
  ASSERT_TRUE(ScreenHas("Leave the Lumenary menu?")) << Screen();
  pc_->Type("y");
  EXPECT_TRUE(ScreenHas("C:\\LMN12>")) << Screen();
}

// The menu runs a program in its own folder, the write-protected issue disk; the notepad's notes
// must go to the hard disk instead, or the first save fails.
TEST_F(IssueInstallTest, QuickjotFromTheMenuSavesItsNotesOnTheHardDisk) {
  Boot(1, "");
  ASSERT_EQ(pc_->Text(1, 3, 8), "Lumenary") << Screen();
  pc_->Type("q");
  pc_->Press("Enter");
  ASSERT_TRUE(ScreenHas("Quickjot stays in memory.")) << Screen();
  EXPECT_FALSE(ScreenHas("WARNING")) << Screen();
  pc_->Type(" ");
  pc_->Press("Alt+N");
  pc_->Wait(200);
  pc_->Type("bring the disks back");
  pc_->Press("F3");
  pc_->Type("disks");
  pc_->Press("Enter");
  pc_->Wait(200);
  EXPECT_FALSE(ScreenHas("Unable to successfully save")) << Screen();
  bool saved = false;
  for (const auto& file : fs::directory_iterator(hard_disk_))
    saved |= file.path().extension() == ".NOT";
  EXPECT_TRUE(saved) << "no note file in C:\\";
}

}  // namespace
