#include "issue/issue_shell_program.h"

#include <optional>
#include <string>

#include "issue/issue_menu.h"
#include "issue/item_launch.h"
#include "issue/menu_description.h"
#include "issue/program_start.h"
#include "issue/shell_options.h"
#include "issue/shell_service.h"
#include "kit/key.h"
#include "platform/dos/dos_calls.h"

namespace issue {

namespace dos = pc::dos;

namespace {

constexpr uint8_t kBadCommandLine = 1;
// As a Linux shell says of a command it found but could not run (2 is a bad option there).
constexpr uint8_t kProgramNotStarted = 126;
constexpr uint8_t kNoMenu = 3;
constexpr std::string_view kMenuFile = "MENU.TXT";
constexpr size_t kMenuTextSize = 32 * 1024;  // far more than one screen of items needs

// The service lives just above the transfer buffer, inside the shell's own block.
pc::FarPtr ServiceArea(const dos::ProcessContext& context) {
  uint16_t after_buffer = static_cast<uint16_t>(context.transfer_buffer.segment +
                                                dos::ProcessContext::kTransferBufferSize / 16);
  return {after_buffer, 0};
}
static_assert(0x10 + dos::ProcessContext::kTransferBufferSize / 16 +
                  (ShellService::kAreaSize + 15) / 16 <=
              0x0130);

int RunMenu(dos::ProcessContext& context, const ShellOptions& options) {
  const std::string folder = FolderOf(context.program_path);
  const std::string path = folder + std::string(kMenuFile);
  dos::Result<std::string> text = dos::ReadWholeFile(context, path, kMenuTextSize);
  if (!text.ok()) {
    dos::ConsoleWrite(context, "MENU: cannot read " + path + "\r\n");
    return kNoMenu;
  }
  MenuDescriptionResult parsed = ParseMenuDescription(text.value);
  if (!parsed.error.empty()) {
    dos::ConsoleWrite(context, "MENU: " + parsed.error + "\r\n");
    return kNoMenu;
  }
  ShellSettings settings = options.settings;
  if (!options.issue_number) settings.issue_number = parsed.description.issue_number;
  ShellService service(context.machine, ServiceArea(context), settings);
  IssueMenu menu(context, service, std::move(parsed.description), settings, folder);
  return menu.Run();
}

}  // namespace

int IssueShellProgram::Run(dos::ProcessContext& context) {
  ShellOptionsResult parsed = ParseShellOptions(context.command_tail);
  if (!parsed.error.empty()) {
    dos::ConsoleWrite(context, "MENU: " + parsed.error + "\r\n");
    return kBadCommandLine;
  }
  const ShellOptions& options = parsed.options;
  if (options.program.empty()) return RunMenu(context, options);
  ShellService service(context.machine, ServiceArea(context), options.settings);
  service.SetItemTitle(options.item_title);
  std::optional<std::string> program = LocateProgram(
      context, options.settings, options.program, [&context](const std::string& request) {
        dos::ConsoleWrite(context, request + "; Esc to give up.\r\n");
        uint8_t key = dos::ReadCharacter(context);
        if (key == 0) dos::ReadCharacter(context);  // an extended key's scan code
        return key != kit::key::kEsc.character();
      });
  if (!program) {
    dos::ConsoleWrite(context, "MENU: " + options.program + " not started: no disk was put in\r\n");
    return kProgramNotStarted;
  }
  dos::Result<uint8_t> ran = IsCommandInterpreter(*program)
                                 ? RunDosPrompt(context, service, *program, options.program_tail)
                                 : RunInOwnFolder(context, *program, options.program_tail);
  if (!ran.ok()) {
    dos::ConsoleWrite(context, "MENU: cannot start " + *program + " (DOS error " +
                                   std::to_string(ran.error) + ")\r\n");
    return kProgramNotStarted;
  }
  return ran.value;
}

void AddIssueShell(dos::ProgramTable& programs) {
  programs.Add(kShellProgramFile, [] { return std::make_unique<IssueShellProgram>(); });
}

}  // namespace issue
