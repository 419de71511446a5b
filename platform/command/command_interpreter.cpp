#include "platform/command/command_interpreter.h"

#include <cstdlib>

#include "platform/command/command_line.h"
#include "platform/command/host_folder.h"
#include "platform/command/idle_hook.h"
#include "platform/command/key_shift_hook.h"
#include "platform/command/keyboard_query_record.h"
#include "platform/command/parent_pc_server.h"
#include "platform/command/pseudo_terminal.h"
#include "platform/command/shell_session.h"
#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"

namespace pc::command {
namespace {

constexpr uint8_t kNoTerminalCode = 1;
constexpr uint8_t kProgramNotRunCode = 1;
constexpr uint16_t kResidentType = 3;  // how the program ended, as int 21h 4Dh reports it
constexpr uint16_t kKeyHookOffset = 0x10;  // the int 09h hook's code, after the int 28h hook's

std::string UserShell() {
  const char* shell = std::getenv("SHELL");
  return shell != nullptr && shell[0] != '\0' ? shell : "/bin/sh";
}

}  // namespace

int CommandInterpreter::Run(dos::ProcessContext& context) {
  // In before anything runs: a program that stays resident then hooks on top of them.
  IdleHook idle(context, context.CodeAddress());
  KeyShiftHook keys(context, context.CodeAddress() + kKeyHookOffset);
  if (std::optional<ProgramRequest> request = ProgramToRun(context.command_tail)) {
    dos::Result<uint8_t> ran = dos::Exec(context, request->program, request->arguments);
    if (!ran.ok()) {
      dos::ConsoleWrite(context, "Bad command or file name\r\n");
      if (request->shell_only_if_resident) return kProgramNotRunCode;
    } else if (request->shell_only_if_resident && (dos::ReturnCode(context) >> 8) != kResidentType) {
      return ran.value;
    }
  }
  std::optional<std::string> command = OneCommand(context.command_tail);
  char drive = static_cast<char>('A' + dos::CurrentDrive(context));
  dos::Result<std::string> directory = dos::CurrentDirectory(context);
  ChildCommand child_command;
  child_command.arguments = ShellArguments(UserShell(), command);
  child_command.working_folder = HostFolderOf(drives_, drive, directory.ok() ? directory.value : "").string();

  // Programs in the shell that start a PC of their own reach this one through it.
  std::unique_ptr<ParentPcServer> parent_link = ParentPcServer::Open(AsMachine(context.machine));
  if (parent_link) child_command.environment.push_back(std::string(kParentPcVariable) + "=" + parent_link->socket_path());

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

void AddCommandInterpreter(dos::ProgramTable& programs, std::vector<dos::DriveMapping> drives) {
  programs.Add(kProgramFileName, [drives = std::move(drives)] {
    return std::make_unique<CommandInterpreter>(drives);
  });
}

}  // namespace pc::command
