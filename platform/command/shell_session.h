#pragma once
// One run of a child in the machine: its output is taken in bounded pieces while the machine
// runs (between keys, and from int 28h while DOS waits for the next key), painted into video
// memory, and the keys DOS delivers are sent to it. A child that floods output is read 4 KiB at
// a time, so DOS's wait loop still looks at the keyboard between pieces and a resident program's
// idle hook is never held off for long.

#include <memory>

#include "platform/command/key_translator.h"
#include "platform/command/mouse_forwarder.h"
#include "platform/command/pseudo_terminal.h"
#include "platform/command/terminal_emulator.h"
#include "platform/dos/program.h"
#include "platform/machine/far_ptr.h"
#include "platform/machine/registers.h"

namespace pc::command {

class ShellSession {
 public:
  static constexpr size_t kPieceSize = 4096;

  // Hooks int 28h at `hook_address` (in the interpreter's own memory) and wakes the front end
  // when the child writes. The screen the child starts with is the PC's screen as it is.
  ShellSession(dos::ProcessContext& context, PseudoTerminal& child, FarPtr hook_address);
  // Unhooks int 28h when nobody has hooked it since; otherwise the hook stays, only chaining.
  ~ShellSession();
  ShellSession(const ShellSession&) = delete;
  ShellSession& operator=(const ShellSession&) = delete;

  // Runs until the child ends; the result is its exit status as a DOS return code.
  int Run();

 private:
  struct Hook;

  void Service();
  void TakeOutput();
  void SendToChild();
  void OnIdle(Registers& regs);
  void EndWaitIfFinished();
  TypedKey ReadKey();
  TypedKey ReadTypedAheadKey();
  bool KeyWaiting();
  uint8_t ReadConsoleCharacter();

  dos::ProcessContext& context_;
  PseudoTerminal& child_;
  TerminalEmulator terminal_;
  MouseForwarder mouse_;
  std::shared_ptr<Hook> hook_;
  bool waking_front_end_ = false;
  bool waiting_for_key_ = false;
  bool in_idle_ = false;
  bool finished_ = false;
  bool wait_ended_ = false;
};

}  // namespace pc::command
