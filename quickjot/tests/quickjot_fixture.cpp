/*
 * Supplies the host program and the fixture that the tests drive. SetUp makes a temporary folder
 * serve as drive C, Boot starts the host on it, and the host runs quickjot, paints the screen and
 * then records a snapshot for each key it reads. The host writes straight into the fixture's
 * vectors and addresses, so a test can look at them while the host is still waiting. Settings in
 * config must be made between SetUp and Boot, which hands them to the PC.
 */
#include "quickjot/tests/quickjot_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/bios/bios_calls.h"
#include "quickjot/quickjot_program.h"

namespace quickjot::testing {

namespace dos = pc::dos;

namespace {
// Fills the screen with a pattern, then reads keys until Esc, noting its own state at each.
class HostProgram : public dos::Program {
 public:
  HostProgram(QuickjotTest& test, HostOptions options, std::vector<HostSnapshot>& seen,
              std::vector<int>& codes, uint16_t& psp, pc::FarPtr& dta)
      : options_(std::move(options)), seen_(seen), codes_(codes), psp_(psp), dta_(dta) {}

  int Run(dos::ProcessContext& context) override {
    // Comes before quickjot starts, because a save folder given without a full path depends on the
    // current directory.
    if (!options_.work_directory.empty()) dos::ChangeDirectory(context, options_.work_directory);
    for (int i = 0; i < options_.installs; ++i) {
      dos::Result<uint8_t> ran = dos::Exec(context, "C:\\QUICKJOT.EXE", options_.tail);
      // An exit code is stored as it is and a failed start as the negated DOS error, so the two
      // cannot be confused: error 2 would appear as -2.
      codes_.push_back(ran.ok() ? ran.value : -static_cast<int>(ran.error));
    }
    if (options_.after_install) options_.after_install(context);
    pc::ProgramMachine& machine = context.machine;
    if (options_.video_mode != 0) pc::bios::SetVideoMode(machine, options_.video_mode);
    for (int row = 0; row < 25 && options_.paint; ++row) {
      for (int column = 0; column < 80; ++column) {
        // Each cell is a character byte and an attribute byte, so a row takes 160 bytes. Row 0 is
        // all "A" and row 11 all "L", which the tests read as Row(12), counting from 1.
        machine.memory().Write8(0xB8000 + row * 160 + column * 2, static_cast<uint8_t>('A' + row));
        machine.memory().Write8(0xB8000 + row * 160 + column * 2 + 1, 0x2E);
      }
    }
    if (options_.paint) pc::bios::SetCursor(machine, {3, 10});
    psp_ = context.psp;
    dta_ = {context.psp, 0x0090};
    dos::SetDta(context, dta_);
    dos::Open(context, "C:\\NO-SUCH.FIL");  // leaves "file not found" as the extended error
    for (;;) {
      uint16_t key = options_.wait == KeyWait::kBios ? pc::bios::ReadKey(machine)
                                                     : dos::ReadCharacter(context);
      seen_.push_back(
          {key, dos::GetPsp(context), dos::GetDta(context), dos::ExtendedError(context).error()});
      // Only the low byte is compared, since a BIOS key carries its scan code in the high byte.
      // The snapshot is already stored, so the final Esc is recorded too.
      if ((key & 0xFF) == 0x1B) return 0;
      if ((key & 0xFF) == 'w') {
        dos::Result<uint16_t> file = dos::Create(context, "C:\\HOSTFILE.TXT");
        if (file.ok()) {
          dos::Write(context, file.value, std::string_view("written by the host"));
          dos::Close(context, file.value);
        }
      }
    }
  }

 private:
  HostOptions options_;
  std::vector<HostSnapshot>& seen_;
  std::vector<int>& codes_;
  uint16_t& psp_;
  pc::FarPtr& dta_;
};
}  // namespace

void QuickjotTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Parameterised tests have slashes in their names, so this path may be several folders deep;
  // create_directories makes them all.
  drive_c = fs::temp_directory_path() / ("quickjot-" + std::string(info->test_suite_name()) + "-" +
                                         info->name() + "-" + std::to_string(::getpid()));
  fs::remove_all(drive_c);
  notes = drive_c / "NOTES";
  fs::create_directories(notes);
  for (const char* name : {"QUICKJOT.EXE", "HOST.EXE"}) std::ofstream(drive_c / name) << "MZ";
  AddQuickjot(programs);
  config.pc.dos.drives = {{'C', drive_c, false}};
}

void QuickjotTest::TearDown() {
  // The PC goes first, as its programs write to the folder removed next.
  pc.reset();
  fs::remove_all(drive_c);
}

void QuickjotTest::Boot(const HostOptions& options) {
  // The options are copied into the factory. A second Boot in one test keeps the files on drive C
  // and adds to seen and install_codes.
  programs.Add("HOST.EXE", [this, options] {
    return std::make_unique<HostProgram>(*this, options, seen, install_codes, host_psp, host_dta);
  });
  pc = std::make_unique<pc::HeadlessPc>(programs, config);
  pc->Start("C:\\HOST.EXE");
}

void QuickjotTest::PopUp() {
  pc->Press("Alt+N");
  pc->Wait(200);
}

bool QuickjotTest::WindowShown() const {
  return pc->Text(8, 6, 8) == "Lumenary" && pc->Text(8, 71, 8) == "Quickjot";
}

std::string QuickjotTest::FileText(const fs::path& path) const {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void QuickjotTest::WriteFile(const fs::path& path, const std::string& bytes) const {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace quickjot::testing
