#include "platform/command/host_shell.h"

#include <cstdlib>

#include "platform/command/command_line.h"
#include "platform/command/host_folder.h"
#include "platform/command/keyboard_query_record.h"
#include "platform/command/parent_pc_server.h"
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

}  // namespace

int RunHostShell(dos::ProcessContext& context, const std::vector<dos::DriveMapping>& drives,
                 IdleHook& idle, KeyShiftHook& keys, const std::optional<std::string>& command) {
  char drive = static_cast<char>('A' + dos::CurrentDrive(context));
  dos::Result<std::string> directory = dos::CurrentDirectory(context);
  ChildCommand child_command;
  child_command.arguments = ShellArguments(UserShell(), command);
  child_command.working_folder =
      HostFolderOf(drives, drive, directory.ok() ? directory.value : "").string();

  // Programs in the shell that start a PC of their own reach this one through it.
  std::unique_ptr<ParentPcServer> parent_link = ParentPcServer::Open(AsMachine(context.machine));
  if (parent_link)
    child_command.environment.push_back(std::string(kParentPcVariable) + "=" +
                                        parent_link->socket_path());

  std::unique_ptr<PseudoTerminal> child = PseudoTerminal::Start(child_command);
  if (!child) {
    dos::ConsoleWrite(context, "Cannot start the shell: no pseudo-terminal is free.\r\n");
    return kNoTerminalCode;
  }
  // From here on no DOS memory is allocated: a program that just stayed resident must find the
  // memory after its own free when it wants to leave again.
  std::function<void()> serve_link;
  if (parent_link) serve_link = [server = parent_link.get()] { server->Serve(); };
  ShellSession session(context, *child, idle, keys, /*exit_word=*/!command, std::move(serve_link));
  return session.Run();
}

}  // namespace pc::command
