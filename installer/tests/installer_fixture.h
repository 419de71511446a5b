#pragma once
// The installer under the substitute issue shell in a headless PC. Issue disk 1 is drive A: (the
// shell's catalogue MENU.EXE and the programs' files on it), disk 2 a folder of its own (in drive
// B: in two-drive mode, or put into A: by the test), drive C: the hard disk. The test picks the
// catalogue and the shell's settings, then types keys and clicks, and reads the screen, the
// files copied and the exit code. Once the installer has ended, the screen read is the one it
// left: the shell alone clears it after a normal end, as no menu comes (see issue/).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "installer/tests/catalogue_bytes.h"
#include "platform/pc/headless_pc.h"
#include "tests/support/screen_file.h"

#define EXPECT_TEXT(row, column, expected)                                     \
  EXPECT_EQ(Text(row, column, static_cast<int>(std::string(expected).size())), \
            std::string(expected))

namespace installer::testing {

// A file of the issue: its name and its bytes.
struct IssueFile {
  std::string name;
  std::string bytes;
};
struct IssueProgram {
  std::string title;
  IssueFile main;
  uint8_t disk = 1;
  uint8_t graphics = 0;
  uint8_t io = 0;
  std::vector<IssueFile> files;
};

// The shell's settings for the installer it starts.
struct ShellSettings {
  int issue = 7;
  int drive_mode = 0;
  int disk_swap = 0;
};

class InstallerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The issue used unless a test sets its own: two hidden entries, then Callzone (two associated
  // files) and Quickjot (none) on disk 1, Viewer (one file) and Big Program on disk 2.
  static std::vector<IssueProgram> StandardIssue();

  // Writes the programs' files to their disks and the catalogue into disk 1's MENU.EXE.
  void WriteIssue(const std::vector<IssueProgram>& programs);
  // MENU.EXE with exactly these catalogue data bytes.
  void WriteShellWithData(const std::vector<uint8_t>& data);

  // Starts the shell and the installer from disk 1's drive (A: unless `disk1_drive` says
  // otherwise; the test maps it): the option menu is up, or the program has ended.
  void Start(const ShellSettings& settings = {}, char disk1_drive = 'A');
  // The installer on its own, without a shell.
  void StartWithoutShell();

  void Type(const std::string& text) { pc_->Type(text); }
  void Press(const std::string& key) { pc_->Press(key); }
  void Click(pc::Point cell, bool right = false);
  void WaitMs(uint64_t milliseconds) { pc_->Wait(milliseconds); }
  // The screen as it is, or as the installer left it once it has ended.
  pc::DisplayView Shown() const { return last_screen_ ? *last_screen_ : pc_->Screen(); }
  std::string Text(int row, int column, int length) const;
  std::string Row(int row) const { return Text(row, 1, pc::DisplayView::kColumns); }
  uint8_t Attr(int row, int column) const { return Shown().At(row - 1, column - 1).attribute; }
  uint8_t Char(int row, int column) const { return Shown().At(row - 1, column - 1).character; }
  bool RowIsBlank(int row, int from_column, int to_column, uint8_t attribute) const;
  // The whole screen against an expected one kept as data (tests/support/screen_file.h).
  ::testing::AssertionResult ScreenIs(std::string_view file) const {
    return lumenary::testing::ScreenIs(Shown(), file);
  }
  // Nothing written on a message row: the panel's blocks, or blanks where a message was cleared.
  bool NoMessageOn(int row) const;
  bool finished() const { return pc_->finished(); }
  int exit_code() const { return pc_->exit_code(); }

  // The menus by keys: option k of the four chosen, and the pick list's entry `index` picked.
  void ChooseOption(int option);
  void PickEntry(int index);
  // The destination typed at the path prompt (replacing the offered path), then Enter.
  void AnswerPath(const std::string& path);

  // Files on the hard disk (relative to C:'s folder) and on the disks.
  std::string HardDiskFile(const std::string& relative) const;
  bool OnHardDisk(const std::string& relative) const;
  void PutDiskInDriveA(int disk);

  std::filesystem::path root_;
  std::filesystem::path disk1_, disk2_, hard_disk_;
  pc::dos::ProgramTable programs_;
  pc::HeadlessPcConfig config_;
  std::unique_ptr<pc::HeadlessPc> pc_;
  std::optional<pc::DisplayView> last_screen_;  // taken as the installer returns
  std::vector<IssueProgram> issue_;
};

// The standard issue's Callzone files, for byte-for-byte checks.
std::string FileBytes(const std::string& name, size_t size);

}  // namespace installer::testing
