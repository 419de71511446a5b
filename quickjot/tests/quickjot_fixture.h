#pragma once
// A headless PC with the notepad installed by a host program, which then waits for keys the way
// an application (BIOS) or the DOS prompt (DOS, with InDOS 1 and int 28h) does and records them.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/dos_calls.h"
#include "platform/pc/headless_pc.h"
#include "tests/support/screen_file.h"

namespace quickjot::testing {

namespace fs = std::filesystem;

enum class KeyWait { kBios, kDos };

struct HostOptions {
  std::string tail;  // quickjot's command line
  KeyWait wait = KeyWait::kBios;
  std::string work_directory;  // changed to before quickjot starts ("" = the root)
  int installs = 1;            // how often quickjot is started
  std::function<void(pc::dos::ProcessContext&)>
      after_install;       // e.g. load another resident program
  bool paint = true;       // false leaves quickjot's installation screen standing
  uint8_t video_mode = 0;  // a mode the host sets before it waits (0: stays in mode 3)
  // The host writes C:\HOSTFILE.TXT when it reads "w" (a disk operation to interrupt).
};

// What the host saw of its own state each time it read a key.
struct HostSnapshot {
  uint16_t key = 0;
  uint16_t psp = 0;
  pc::FarPtr dta;
  uint16_t extended_error = 0;
};

class QuickjotTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Boots the PC with the host program; returns once the host waits for its first key.
  void Boot(const HostOptions& options = {});

  // Alt-N, then time for the timer hook to find its moment.
  void PopUp();
  bool WindowShown() const;
  // The whole screen against an expected one kept as data (tests/support/screen_file.h).
  ::testing::AssertionResult ScreenIs(std::string_view file) const {
    return lumenary::testing::ScreenIs(pc->Screen(), file);
  }
  // The note window's text row r (0-13), the 73 columns inside the frame.
  std::string TextRow(int r) const { return pc->Text(9 + r, 6, 73); }
  std::string FileText(const fs::path& path) const;
  void WriteFile(const fs::path& path, const std::string& bytes) const;

  fs::path drive_c;
  fs::path notes;  // C:\NOTES
  pc::dos::ProgramTable programs;
  pc::HeadlessPcConfig config;
  std::unique_ptr<pc::HeadlessPc> pc;
  std::vector<HostSnapshot> seen;
  std::vector<int> install_codes;
  uint16_t host_psp = 0;
  pc::FarPtr host_dta;
  std::string host_screen_row;  // what the host wrote on each row before waiting
};

}  // namespace quickjot::testing
