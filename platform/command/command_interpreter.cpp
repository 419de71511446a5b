#include "platform/command/command_interpreter.h"

#include <cstdlib>

#include "platform/command/command_line.h"
#include "platform/command/host_folder.h"
#include "platform/command/pseudo_terminal.h"
#include "platform/command/shell_session.h"
#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"

namespace pc::command {
namespace {

constexpr uint8_t kNoTerminalCode = 1;

std::string UserShell() {
  const char* shell = std::getenv("SHELL");
  return shell != nullptr && shell[0] != '\0' ? shell : "/bin/sh";
}

// Native code of the interpreter sits where a COM program's code starts, after the PSP, unless
// DOS put the transfer buffer there.
FarPtr HookAddress(const dos::ProcessContext& context) {
  FarPtr code{context.psp, 0x0100};
  if (context.transfer_buffer == code) return code + dos::ProcessContext::kTransferBufferSize;
  return code;
}

}  // namespace

int CommandInterpreter::Run(dos::ProcessContext& context) {
  std::optional<std::string> command = OneCommand(context.command_tail);
  char drive = static_cast<char>('A' + dos::CurrentDrive(context));
  dos::Result<std::string> directory = dos::CurrentDirectory(context);
  ChildCommand child_command;
  child_command.arguments = ShellArguments(UserShell(), command);
  child_command.working_folder = HostFolderOf(drives_, drive, directory.ok() ? directory.value : "").string();

  std::unique_ptr<PseudoTerminal> child = PseudoTerminal::Start(child_command);
  if (!child) {
    dos::ConsoleWrite(context, "Cannot start the shell: no pseudo-terminal is free.\r\n");
    return kNoTerminalCode;
  }
  ShellSession session(context, *child, HookAddress(context));
  return session.Run();
}

void AddCommandInterpreter(dos::ProgramTable& programs, std::vector<dos::DriveMapping> drives) {
  programs.Add(kProgramFileName, [drives = std::move(drives)] {
    return std::make_unique<CommandInterpreter>(drives);
  });
}

}  // namespace pc::command
