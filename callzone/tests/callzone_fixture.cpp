/*
 * Builds a fresh drive C: folder and machine settings for a test, then boots a headless PC from
 * them. SetUp fills the folder, the program table and the configuration; a test may adjust these
 * before Start creates the machine. Whatever types keys or reads the screen goes through pc_, so
 * it needs a Start first. TearDown lets go of the machine before deleting the folder it uses as
 * its drive.
 */
#include "callzone/tests/callzone_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "callzone/callzone_program.h"

namespace callzone {

namespace fs = std::filesystem;

namespace {
// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Counting years from March puts the leap day last, so January and February belong to the year
  // before: 1992-02-12 is counted in 1991.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down: -1 gives
  // era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1992-02-12, era 4 and day 143157 give 584388 + 143157 - 719468 = 8077 days.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

void CallzoneTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  // Names of parameterised tests contain slashes, which would otherwise split the folder name into
  // nested paths.
  for (char& c : name)
    if (c == '/') c = '-';
  folder_ = fs::temp_directory_path() / ("callzone-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  for (const auto& entry : fs::directory_iterator(CALLZONE_DATA_DIR))
    fs::copy_file(entry.path(), folder_ / entry.path().filename());
  WriteFile("CALLZONE.EXE", "MZ");
  AddCallzoneProgram(programs_);
  config_.pc.dos.drives = {{'C', folder_, false}};
  config_.pc.dos.current_drive = 'C';
  SetClock(1992, 2, 12, 10, 0);
}

void CallzoneTest::TearDown() {
  // The machine must go first, as its drive C: is this folder.
  pc_.reset();
  fs::remove_all(folder_);
}

void CallzoneTest::SetClock(int year, int month, int day, int hour, int minute) {
  config_.local_time_at_start = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60;
}

void CallzoneTest::WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream(folder_ / name, std::ios::binary) << bytes;
}

std::string CallzoneTest::ReadFile(const std::string& name) const {
  // A file that cannot be opened reads as an empty string; use FileExists to tell the two apart.
  std::ifstream in(folder_ / name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void CallzoneTest::RemoveFile(const std::string& name) { fs::remove(folder_ / name); }

bool CallzoneTest::FileExists(const std::string& name) const { return fs::exists(folder_ / name); }

void CallzoneTest::Start(const std::string& command_tail) {
  // A second Start replaces the machine but keeps the folder, so changed or removed files stay as
  // they are.
  pc_ = std::make_unique<pc::HeadlessPc>(programs_, config_);
  pc_->Start("C:\\CALLZONE.EXE", command_tail);
}

void CallzoneTest::StartAtMainMenu(const std::string& command_tail) {
  Start(command_tail);
  Type(" ");
}

std::vector<uint32_t> CallzoneTest::Tones() const {
  std::vector<uint32_t> pitches;
  for (const pc::ToneEvent& tone : pc_->tones())
    if (tone.hertz != 0) pitches.push_back(tone.hertz);
  return pitches;
}

// Both end columns are included.
bool CallzoneTest::RowIsBlank(int row, int from_column, int to_column, uint8_t attribute) const {
  for (int column = from_column; column <= to_column; ++column)
    if (Char(row, column) != ' ' || Attr(row, column) != attribute) return false;
  return true;
}

}  // namespace callzone
