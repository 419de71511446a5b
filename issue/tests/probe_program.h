#pragma once
// A program the shell starts in tests: it links to the shell as the issue's programs do and
// notes what it sees (the blocks through the link, its command line), then ends with a chosen
// exit code, or waits for a key first so that a test can look at the screen or the PC meanwhile.

#include <functional>
#include <string>
#include <vector>

#include "platform/dos/program.h"

namespace issue::testing {

struct ProbeView {
  bool linked = false;
  uint16_t issue_number = 0;
  uint8_t drive_mode = 0;
  bool disk_swap = false;
  std::string item_title;
  std::string command_tail;
  std::string program_path;
  std::string current_directory;  // "B:\\" or "A:\\ISSUE"
};

struct ProbeOptions {
  int exit_code = 0;
  bool wait_for_key = false;
  bool link = true;  // false: a program that never looks for the shell
  // Runs inside the probe after it linked (e.g. to check the blocks while it runs).
  std::function<void(pc::dos::ProcessContext&)> body;
};

// Registers the probe under `file_name`; each run appends what it saw to `views`.
void AddProbe(pc::dos::ProgramTable& programs, const std::string& file_name,
              std::vector<ProbeView>& views, const ProbeOptions& options = {});

}  // namespace issue::testing
