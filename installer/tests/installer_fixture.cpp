/*
 * Builds a throwaway issue on the host's file system and runs the shell and installer on it in a
 * headless PC whose drives are folders under one temporary root. SetUp makes the folders and fills
 * the program table and the configuration; a test may change these or write its own issue until
 * Start hands them to a new PC. From then on the key, mouse and screen helpers work through pc_,
 * which is null before a start. Screen rows and columns count from 1 here and from 0 in
 * DisplayView.
 */
#include "installer/tests/installer_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "installer/installer_program.h"
#include "issue/issue_shell_program.h"
#include "platform/dos/dos.h"

namespace installer::testing {

namespace fs = std::filesystem;

namespace {
void WriteHostFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The installer, and a call the moment it returns, before the shell does anything to the screen.
class WatchedProgram : public pc::dos::Program {
 public:
  // The callback runs between the installer's return and the shell's next step. An exception out
  // of Run skips it, and then no last screen is kept.
  WatchedProgram(std::unique_ptr<pc::dos::Program> program, std::function<void()> returned)
      : program_(std::move(program)), returned_(std::move(returned)) {}
  uint16_t MemoryParagraphs() const override { return program_->MemoryParagraphs(); }
  int Run(pc::dos::ProcessContext& context) override {
    const int exit_code = program_->Run(context);
    returned_();
    return exit_code;
  }

 private:
  std::unique_ptr<pc::dos::Program> program_;
  std::function<void()> returned_;
};
}  // namespace

// The name repeats over the whole length, and each run of 251 bytes adds one more to the
// characters, so both a wrong file and a misplaced block show up. For BIG.EXE, byte 0 is 'B' and
// byte 251 is name[6], 'E', plus 1: 'F'. The name must not be empty unless the size is 0.
std::string FileBytes(const std::string& name, size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(name[i % name.size()] + i / 251);
  return bytes;
}

std::vector<IssueProgram> InstallerTest::StandardIssue() {
  auto file = [](const std::string& name, size_t size) {
    return IssueFile{name, FileBytes(name, size)};
  };
  return {
      {"Issue shell", {"MENU.EXE", ""}, 1},  // its bytes are the catalogue file itself
      {"Installer", file("INSTALL.EXE", 300), 1},
      {"Callzone",
       file("CALLZONE.EXE", 5000),
       1,
       0x00,
       0x00,
       {file("AREACOD1.DAT", 1200), file("CALLZONE.HLP", 800)}},
      {"Quickjot", file("QUICKJOT.EXE", 3000), 1, 0x0F, 0x11, {}},
      {"Viewer", file("VIEWER.EXE", 4000), 2, 0x04, 0x10, {file("ARTICLE.TXT", 2500)}},
      {"Big Program", file("BIG.EXE", 150000), 2, 0x03, 0x01, {}},
  };
}

void InstallerTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Suite, test name and process number keep tests that run at the same time out of each other's
  // folders; a folder left by an earlier process with the same number is removed first.
  root_ = fs::temp_directory_path() / ("installer-" + std::string(info->test_suite_name()) + "-" +
                                       info->name() + "-" + std::to_string(::getpid()));
  fs::remove_all(root_);
  disk1_ = root_ / "disk1";
  disk2_ = root_ / "disk2";
  hard_disk_ = root_ / "c";
  for (const fs::path& folder : {disk1_, disk2_, hard_disk_}) fs::create_directories(folder);
  issue::AddIssueShell(programs_);
  AddInstallerProgram(programs_);
  // The installer must be in the table already, as Find's result is dereferenced. The lambda holds
  // a copy of that first factory; looking the name up when called would find this wrapper again.
  programs_.Add(kProgramFileName, [this, installer = *programs_.Find(kProgramFileName)] {
    return std::make_unique<WatchedProgram>(installer(), [this] { last_screen_ = pc_->Screen(); });
  });
  config_.pc.dos.drives = {{'A', disk1_, true}, {'B', disk2_, true}, {'C', hard_disk_, false}};
  config_.pc.dos.current_drive = 'A';
  issue_ = StandardIssue();
}

void InstallerTest::TearDown() {
  // The PC goes before the folders that serve as its drives.
  pc_.reset();
  fs::remove_all(root_);
}

void InstallerTest::WriteIssue(const std::vector<IssueProgram>& programs) {
  // Start passes issue_ itself, and assigning a vector to itself leaves it as it was.
  issue_ = programs;
  CatalogueBytes bytes;
  bytes.Word(static_cast<uint16_t>(programs.size()));
  for (const IssueProgram& program : programs) {
    const fs::path& disk = program.disk == 2 ? disk2_ : disk1_;
    bytes.Entry(program.title, program.main.name, static_cast<int32_t>(program.main.bytes.size()),
                program.disk, program.graphics, program.io,
                static_cast<uint16_t>(program.files.size()));
    // MENU.EXE is listed like the other programs but cannot be written yet: it carries the
    // catalogue, which is complete only after the loop.
    if (program.main.name != "MENU.EXE")
      WriteHostFile(disk / program.main.name, program.main.bytes);
    for (const IssueFile& file : program.files) {
      bytes.File(file.name, static_cast<int32_t>(file.bytes.size()));
      WriteHostFile(disk / file.name, file.bytes);
    }
  }
  WriteShellWithData(bytes.bytes());
}

void InstallerTest::WriteShellWithData(const std::vector<uint8_t>& data) {
  WriteHostFile(disk1_ / "MENU.EXE", ShellFileWith(data));
  // A stub is enough where the issue brings no INSTALL.EXE, since the code that runs comes from
  // the program table.
  if (!fs::exists(disk1_ / "INSTALL.EXE")) WriteHostFile(disk1_ / "INSTALL.EXE", "MZ");
}

void InstallerTest::Start(const ShellSettings& settings, char disk1_drive) {
  // A MENU.EXE already there is kept, so a test's own catalogue, even a broken one, survives the
  // start.
  if (!fs::exists(disk1_ / "MENU.EXE")) WriteIssue(issue_);
  last_screen_.reset();
  pc_ = std::make_unique<pc::HeadlessPc>(programs_, config_);
  const std::string drive(1, disk1_drive);
  // With the default settings the tail reads " /I:7 /D:0 /S:0 A:\INSTALL.EXE".
  std::string tail = " /I:" + std::to_string(settings.issue) +
                     " /D:" + std::to_string(settings.drive_mode) +
                     " /S:" + std::to_string(settings.disk_swap) + " " + drive + ":\\INSTALL.EXE";
  // pc_ is set before this call because the installer may end during it, and the wrapper then
  // reads pc_->Screen().
  pc_->Start(drive + ":\\MENU.EXE", tail);
}

void InstallerTest::StartWithoutShell() {
  if (!fs::exists(disk1_ / "MENU.EXE")) WriteIssue(issue_);
  last_screen_.reset();
  pc_ = std::make_unique<pc::HeadlessPc>(programs_, config_);
  pc_->Start("A:\\INSTALL.EXE");
}

void InstallerTest::Click(pc::Point cell, bool right) {
  // Press, then release: the second call reports no button down.
  pc_->Mouse(cell, right ? 2 : 1);
  pc_->Mouse(cell, 0);
}

std::string InstallerTest::Text(int row, int column, int length) const {
  const pc::DisplayView screen = Shown();
  std::string text;
  // Stops at the right edge, so the result can be shorter than asked: on 80 columns, 5 characters
  // from column 78 give 3.
  for (int i = 0; i < length && column - 1 + i < pc::DisplayView::kColumns; ++i)
    text.push_back(static_cast<char>(screen.At(row - 1, column - 1 + i).character));
  return text;
}

bool InstallerTest::RowIsBlank(int row, int from_column, int to_column, uint8_t attribute) const {
  for (int column = from_column; column <= to_column; ++column)
    if (Char(row, column) != ' ' || Attr(row, column) != attribute) return false;
  return true;
}

bool InstallerTest::NoMessageOn(int row) const {
  for (int column = 13; column <= 72; ++column) {
    const bool panel = Char(row, column) == 0xDB && Attr(row, column) == 0x07;
    const bool cleared = Char(row, column) == ' ' && Attr(row, column) == 0x78;
    if (!panel && !cleared) return false;
  }
  return true;
}

void InstallerTest::ChooseOption(int option) {
  // The menu keeps its last option: go to the first one, then down.
  for (int i = 0; i < 4; ++i) {
    // Option k stands on row 8 + 2 * (k - 1), so option 3 is on row 12, and 0x2F marks the
    // highlighted one. Down wraps, so four presses reach each option from wherever the highlight
    // stands.
    if (Attr(8 + 2 * (option - 1), 16) == 0x2F) break;
    Press("Down");
  }
  Press("Enter");
}

void InstallerTest::PickEntry(int index) {
  // Entry numbers count the hidden ones too: entry 3, the first shown, is on row 9. The limit of
  // 20 ends the search when no such row lights up.
  for (int i = 0; i < 20 && Attr(index + 6, 52) != 0x4F; ++i) Press("Down");
  Press("Enter");
}

void InstallerTest::AnswerPath(const std::string& path) {
  Type(path);
  Press("Enter");
}

std::string InstallerTest::HardDiskFile(const std::string& relative) const {
  // A missing file reads as an empty string; OnHardDisk tells the two apart.
  std::ifstream in(hard_disk_ / relative, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool InstallerTest::OnHardDisk(const std::string& relative) const {
  return fs::exists(hard_disk_ / relative);
}

void InstallerTest::PutDiskInDriveA(int disk) {
  pc_->pc().dos().ChangeDisk('A', disk == 2 ? disk2_ : disk1_);
}

}  // namespace installer::testing
