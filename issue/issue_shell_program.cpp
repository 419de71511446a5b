#include "issue/issue_shell_program.h"

#include <string>

#include "issue/shell_options.h"
#include "issue/shell_service.h"
#include "platform/dos/dos_calls.h"

namespace issue {

namespace dos = pc::dos;

namespace {

constexpr uint8_t kBadCommandLine = 1;
constexpr uint8_t kProgramNotStarted = 2;

// The service lives just above the transfer buffer, inside the shell's own block.
pc::FarPtr ServiceArea(const dos::ProcessContext& context) {
  uint16_t after_buffer = static_cast<uint16_t>(context.transfer_buffer.segment + dos::ProcessContext::kTransferBufferSize / 16);
  return {after_buffer, 0};
}
static_assert(0x10 + dos::ProcessContext::kTransferBufferSize / 16 + (ShellService::kAreaSize + 15) / 16 <= 0x0130);

}  // namespace

int IssueShellProgram::Run(dos::ProcessContext& context) {
  ShellOptionsResult parsed = ParseShellOptions(context.command_tail);
  if (!parsed.error.empty()) {
    dos::ConsoleWrite(context, "MENU: " + parsed.error + "\r\n");
    return kBadCommandLine;
  }
  const ShellOptions& options = parsed.options;
  if (options.program.empty()) {
    dos::ConsoleWrite(context, "MENU: no program to start\r\n");
    return kBadCommandLine;
  }
  ShellService service(context.machine, ServiceArea(context), options.settings);
  service.SetItemTitle(options.item_title);
  dos::Result<uint8_t> ran = dos::Exec(context, options.program, options.program_tail);
  if (!ran.ok()) {
    dos::ConsoleWrite(context, "MENU: cannot start " + options.program + " (DOS error " + std::to_string(ran.error) + ")\r\n");
    return kProgramNotStarted;
  }
  return ran.value;
}

void AddIssueShell(dos::ProgramTable& programs) {
  programs.Add(kShellProgramFile, [] { return std::make_unique<IssueShellProgram>(); });
}

}  // namespace issue
