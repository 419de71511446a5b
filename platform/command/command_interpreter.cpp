#include "platform/command/command_interpreter.h"

#include "platform/command/break_hooks.h"
#include "platform/command/command_line.h"
#include "platform/command/dos_prompt.h"
#include "platform/command/host_shell.h"
#include "platform/command/idle_hook.h"
#include "platform/command/key_shift_hook.h"
#include "platform/dos/dos_calls.h"

namespace pc::command {
namespace {

constexpr uint8_t kProgramNotRunCode = 1;
constexpr uint16_t kResidentType = 3;  // how the program ended, as int 21h 4Dh reports it
// The interpreter's own memory after its code address: the int 28h and int 09h hooks, the int
// 23h and 24h handlers, then its environment block.
constexpr uint16_t kKeyHookOffset = 0x10;
constexpr uint16_t kBreakHooksOffset = 0x20;
constexpr uint16_t kEnvironmentOffset = 0x100;
constexpr uint16_t kEnvironmentSize = 2048;

uint16_t EnvironmentSegment(const dos::ProcessContext& context) {
  return static_cast<uint16_t>((context.CodeAddress().Linear() + kEnvironmentOffset + 15) / 16);
}

}  // namespace

int CommandInterpreter::Run(dos::ProcessContext& context) {
  // In before anything runs: a program that stays resident then hooks on top of them.
  IdleHook idle(context, context.CodeAddress());
  KeyShiftHook keys(context, context.CodeAddress() + kKeyHookOffset);
  std::optional<BreakHooks> breaks;
  std::optional<DosPrompt> prompt;
  if (prompt_ == PromptKind::kDos) {
    breaks.emplace(context, context.CodeAddress() + kBreakHooksOffset);
    prompt.emplace(context, EnvironmentSegment(context), kEnvironmentSize,
                   [&] { return RunHostShell(context, drives_, idle, keys, std::nullopt); });
  }
  if (std::optional<ProgramRequest> request = ProgramToRun(context.command_tail)) {
    dos::Result<uint8_t> ran = dos::Exec(context, request->program, request->arguments);
    if (!ran.ok()) {
      dos::ConsoleWrite(context, "Bad command or file name\r\n");
      if (request->shell_only_if_resident) return kProgramNotRunCode;
    } else if (request->shell_only_if_resident &&
               (dos::ReturnCode(context) >> 8) != kResidentType) {
      return ran.value;
    }
  }
  if (prompt) {
    if (std::optional<std::string_view> line = OneCommandText(context.command_tail))
      return prompt->RunOne(*line);
    return prompt->Run();
  }
  return RunHostShell(context, drives_, idle, keys, OneCommand(context.command_tail));
}

void AddCommandInterpreter(dos::ProgramTable& programs, std::vector<dos::DriveMapping> drives,
                           PromptKind prompt) {
  programs.Add(kProgramFileName, [drives = std::move(drives), prompt] {
    return std::make_unique<CommandInterpreter>(drives, prompt);
  });
}

}  // namespace pc::command
