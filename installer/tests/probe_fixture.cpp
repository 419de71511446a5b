/*
 * Gives each test its own host folder, mounted as drive C: of a headless PC, and runs a callable
 * there as a DOS program. SetUp prepares the folder and the configuration, and RunProbe builds a
 * new PC that stays in pc_ until the next run or TearDown. The file helpers reach the same folder
 * from the host side, so a test can lay out input before a run and inspect results after it.
 */
#include "installer/tests/probe_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/dos/dos_calls.h"

namespace installer::testing {

namespace fs = std::filesystem;

namespace {
class ProbeProgram : public pc::dos::Program {
 public:
  explicit ProbeProgram(ProbeBody body) : body_(std::move(body)) {}
  int Run(pc::dos::ProcessContext& context) override { return body_(context); }

 private:
  ProbeBody body_;
};
}  // namespace

void ProbeTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps test processes that run at the same time out of each other's folders.
  folder_ = fs::temp_directory_path() / ("installer-probe-" + std::string(info->test_suite_name()) +
                                         "-" + info->name() + "-" + std::to_string(::getpid()));
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  WriteFile("PROBE.EXE", "MZ");
  config_.pc.dos.drives = {{'C', folder_, false}};
  config_.pc.dos.current_drive = 'C';
}

void ProbeTest::TearDown() {
  pc_.reset();
  fs::remove_all(folder_);
}

int ProbeTest::RunProbe(ProbeBody body) {
  // The old PC was built from programs_, so it goes before the table is replaced.
  pc_.reset();
  programs_ = pc::dos::ProgramTable();
  programs_.Add("PROBE.EXE", [body] { return std::make_unique<ProbeProgram>(body); });
  pc_ = std::make_unique<pc::HeadlessPc>(programs_, config_);
  pc_->Start("C:\\PROBE.EXE");
  EXPECT_TRUE(pc_->finished());
  return pc_->exit_code();
}

void ProbeTest::LeaveFreeMemory(pc::dos::ProcessContext& context, uint32_t bytes) {
  // No DOS machine has 0xFFFF paragraphs free, so the request fails and reports the largest free
  // block.
  uint16_t largest = pc::dos::Allocate(context, 0xFFFF).value;
  // For 4096 bytes keep is 256; with 1000 paragraphs free, 743 are taken and one goes to the
  // control block.
  uint16_t keep = static_cast<uint16_t>(bytes / 16);
  // The block taken has a control block of its own, one paragraph, in front of it.
  if (largest > keep + 1) pc::dos::Allocate(context, static_cast<uint16_t>(largest - keep - 1));
}

void ProbeTest::WriteFile(const std::string& name, const std::string& bytes) const {
  fs::create_directories((folder_ / name).parent_path());
  std::ofstream(folder_ / name, std::ios::binary) << bytes;
}

std::string ProbeTest::ReadFile(const std::string& name) const {
  // A missing file also reads as an empty string; FileExists tells the two apart.
  std::ifstream in(folder_ / name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool ProbeTest::FileExists(const std::string& name) const { return fs::exists(folder_ / name); }

}  // namespace installer::testing
