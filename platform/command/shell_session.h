#pragma once
// One run of a child in the machine: its output is taken in bounded pieces while the machine
// runs (between keys, and from int 28h while DOS waits for the next key), painted into video
// memory, and the keys DOS delivers are sent to it. A child that floods output is read 4 KiB at
// a time, so DOS's wait loop still looks at the keyboard between pieces and a resident program's
// idle hook is never held off for long.

#include <functional>
#include <memory>

#include "platform/command/exit_word.h"
#include "platform/command/idle_hook.h"
#include "platform/command/key_shift_hook.h"
#include "platform/command/key_translator.h"
#include "platform/command/mouse_forwarder.h"
#include "platform/command/pseudo_terminal.h"
#include "platform/command/terminal_emulator.h"
#include "platform/dos/program.h"

namespace pc::command {

class ShellSession {
 public:
  static constexpr size_t kPieceSize = 4096;

  // Does its idle work from `idle` (with `more_idle_work` first) and wakes the front end when the
  // child writes. The screen the child starts with is the PC's screen as it is.
  // With `exit_word`, the child is the user's interactive shell, and EXIT in any case typed at
  // its prompt ends it (see exit_word.h).
  ShellSession(dos::ProcessContext& context, PseudoTerminal& child, IdleHook& idle,
               const KeyShiftHook& keys, bool exit_word, std::function<void()> more_idle_work = {});
  ~ShellSession();
  ShellSession(const ShellSession&) = delete;
  ShellSession& operator=(const ShellSession&) = delete;

  // Runs until the child ends; the result is its exit status as a DOS return code.
  int Run();

 private:
  void Service();
  void TakeOutput();
  void SendToChild();
  void OnIdle();
  void EndWaitIfFinished();
  TypedKey ReadKey();
  TypedKey ReadTypedAheadKey();
  bool KeyWaiting();
  // Sends a typed key to the child; false when it was the Enter of EXIT at the shell's prompt.
  bool Send(const TypedKey& key);
  bool ShellAtItsPrompt() const;
  uint8_t ReadConsoleCharacter();

  dos::ProcessContext& context_;
  PseudoTerminal& child_;
  TerminalEmulator terminal_;
  MouseForwarder mouse_;
  IdleHook& idle_;
  const KeyShiftHook& keys_;
  bool exit_word_;
  ExitWordWatch exit_watch_;
  bool ended_by_exit_word_ = false;
  bool waking_front_end_ = false;
  bool waiting_for_key_ = false;
  bool finished_ = false;
  bool wait_ended_ = false;
};

}  // namespace pc::command
