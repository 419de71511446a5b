/*
 * Sets up the machine that the prompt tests type at: two temporary host folders become drives C:
 * and A:, and a table ties program names on C: to the small classes here. The constructor has the
 * whole PC built before a test body runs, but no interpreter runs until StartPrompt or the test
 * itself starts one. From then on, text goes in through the PC's keyboard and results come back
 * from its 25 screen rows or from the host files. Printed depends on a running prompt, since it
 * clears the screen with CLS to know where the output begins.
 */
#include "platform/command/tests/dos_prompt_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/command/command_interpreter.h"
#include "platform/dos/dos_calls.h"
#include "tests/support/temp_folder.h"

namespace pc::command {

namespace {

namespace fs = std::filesystem;

// SAYS.EXE: its tail, then standard input up to its end (when it is not the keyboard).
class Says : public dos::Program {
 public:
  int Run(dos::ProcessContext& context) override {
    dos::ConsoleWrite(context, "SAYS" + context.command_tail + "\r\n");
    // Bit 7 of DOS's device information marks a character device; reading from the keyboard here
    // would leave the program waiting for typed input.
    dos::Result<uint16_t> info = dos::DeviceInfo(context, dos::kStdin);
    if (info.ok() && !(info.value & 0x80)) {
      std::string text(512, '\0');
      dos::Result<size_t> read = dos::Read(
          context, dos::kStdin, std::span(reinterpret_cast<uint8_t*>(text.data()), text.size()));
      // Cuts the 512-byte buffer to the bytes read, so its zero padding never reaches the screen.
      if (read.ok()) dos::ConsoleWrite(context, "IN:" + text.substr(0, read.value));
    }
    return std::atoi(context.command_tail.c_str());
  }
};

class Key : public dos::Program {
 public:
  int Run(dos::ProcessContext& context) override {
    return dos::ReadCharacter(context) == 'x' ? 1 : 0;
  }
};

class Count : public dos::Program {
 public:
  int Run(dos::ProcessContext& context) override { return std::atoi(context.command_tail.c_str()); }
};

fs::path TemporaryFolder() { return lumenary::testing::MakeTempFolder("dos-prompt-test"); }

std::string Trimmed(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

}  // namespace

DosPromptFixture::DosPromptFixture() : folder_(TemporaryFolder()), floppy_(TemporaryFolder()) {
  // The files hold one zero byte each; what runs under these names comes from `programs_`.
  std::ofstream(folder_ / "COMMAND.COM").put('\0');
  std::ofstream(folder_ / "SAYS.EXE").put('\0');
  std::ofstream(folder_ / "COUNT.EXE").put('\0');
  std::ofstream(folder_ / "KEY.EXE").put('\0');
  std::ofstream(floppy_ / "NOTICE.TXT") << "On the disk.\r\n";
  std::vector<dos::DriveMapping> drives = {{'C', folder_, false, std::nullopt},
                                           {'A', floppy_, true, std::nullopt}};
  AddCommandInterpreter(programs_, drives, PromptKind::kDos);
  programs_.Add("SAYS.EXE", [] { return std::make_unique<Says>(); });
  programs_.Add("COUNT.EXE", [] { return std::make_unique<Count>(); });
  programs_.Add("KEY.EXE", [] { return std::make_unique<Key>(); });
  HeadlessPcConfig config;
  config.pc.dos.drives = drives;
  config.pc.dos.current_drive = 'C';
  config.pc.dos.comspec = "C:\\COMMAND.COM";
  config.pc.dos.environment = {"PATH=C:\\"};
  pc_ = std::make_unique<HeadlessPc>(programs_, config);
  // Fixed figures keep the last line of DIR independent of the host's disk.
  pc_->pc().dos().SetFreeSpace('C', 1234944);
  pc_->pc().dos().SetFreeSpace('A', 0);
}

DosPromptFixture::~DosPromptFixture() {
  // The PC goes first, while the folders its drives map to still exist.
  pc_.reset();
  fs::remove_all(folder_);
  fs::remove_all(floppy_);
}

void DosPromptFixture::WriteFile(const std::string& path, const std::string& text, int month,
                                 int day, int hour, int minute) {
  fs::path file = folder_ / path;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
  // Comes after the write, which would otherwise set the time to now; the temporary stream is
  // already closed here.
  Stamp(path, month, day, hour, minute);
}

void DosPromptFixture::Stamp(const std::string& path, int month, int day, int hour, int minute) {
  fs::path file = folder_ / path;
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, so March 1992 is 92 and 2.
  local.tm_year = 92;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  // Lets mktime work out whether daylight saving time applies, so the local hour comes out as
  // given.
  local.tm_isdst = -1;
  std::time_t when = std::mktime(&local);
  struct timespec times[2] = {{when, 0}, {when, 0}};
  utimensat(AT_FDCWD, file.c_str(), times, 0);
}

std::string DosPromptFixture::ReadFile(const std::string& path) const {
  std::ifstream in(folder_ / path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void DosPromptFixture::StartPrompt() {
  pc_->Start("C:\\COMMAND.COM");
  pc_->Type("CLS\r");
}

std::vector<std::string> DosPromptFixture::ScreenRows() const {
  std::vector<std::string> rows;
  // Row counts from 1 but the result from 0: ScreenRows()[0] is Row(1).
  for (int row = 1; row <= 25; ++row) rows.push_back(Trimmed(pc_->Row(row)));
  return rows;
}

std::vector<std::string> DosPromptFixture::Printed(const std::string& line,
                                                   const std::string& then) {
  pc_->Type("CLS\r");
  pc_->Type(line + "\r");
  if (!then.empty()) pc_->Type(then);
  std::vector<std::string> rows = ScreenRows();
  std::vector<std::string> printed;
  // Row 1 holds the prompt and the line; the output ends at the blank row before the next prompt.
  size_t end = rows.size();
  while (end > 1 && rows[end - 1].empty()) --end;
  // For "ECHO here" the rows are the typed line, "here", a blank and the prompt: `end` goes 4, 3,
  // 2, which leaves "here".
  if (end > 1) --end;                           // the new prompt
  if (end > 1 && rows[end - 1].empty()) --end;  // the blank row before it
  for (size_t row = 1; row < end; ++row) printed.push_back(rows[row]);
  return printed;
}

}  // namespace pc::command
