/*
 * Registers a factory that builds a new probe on each call. A run links to the shell if asked,
 * notes what it finds in a view and appends that to the caller's vector, then goes through the
 * optional body and key wait before it returns the chosen exit code.
 */
#include "issue/tests/probe_program.h"

#include "platform/bios/bios_calls.h"
#include "platform/dos/dos_calls.h"
#include "shared/shell_link.h"

namespace issue::testing {

namespace {

class ProbeProgram : public pc::dos::Program {
 public:
  ProbeProgram(std::vector<ProbeView>& views, ProbeOptions options)
      : views_(views), options_(std::move(options)) {}
  uint16_t MemoryParagraphs() const override { return 0x0200; }
  int Run(pc::dos::ProcessContext& context) override {
    shared::ShellLink link(context);
    ProbeView view;
    // With link off, LinkToShell is not called and the shell fields keep their defaults.
    view.linked = options_.link && link.LinkToShell(0);
    if (view.linked) {
      view.issue_number = link.ShellIssueNumber();
      view.drive_mode = link.ShellDriveMode();
      view.disk_swap = link.ShellDiskSwap();
      view.item_title = link.ShellItemTitle();
    }
    view.command_tail = context.command_tail;
    view.program_path = context.program_path;
    view.current_directory =
        std::string(1, static_cast<char>('A' + pc::dos::CurrentDrive(context))) + ":\\" +
        pc::dos::CurrentDirectory(context).value;
    // Stored before the body and the key wait, so a test can read it while the probe runs.
    views_.push_back(view);
    if (options_.body) options_.body(context);
    if (options_.wait_for_key) pc::bios::ReadKey(context.machine);
    return options_.exit_code;
  }

 private:
  std::vector<ProbeView>& views_;
  ProbeOptions options_;
};

}  // namespace

void AddProbe(pc::dos::ProgramTable& programs, const std::string& file_name,
              std::vector<ProbeView>& views, const ProbeOptions& options) {
  // The vector is held by reference and must outlive the factory; the options are copied.
  programs.Add(file_name,
               [&views, options] { return std::make_unique<ProbeProgram>(views, options); });
}

}  // namespace issue::testing
