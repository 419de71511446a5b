#include "platform/command/shell_session.h"

#include <unistd.h>

#include <optional>

#include "platform/bios/bios_calls.h"
#include "platform/bios/bios_data_area.h"
#include "platform/command/key_translator.h"
#include "platform/command/screen_painter.h"
#include "platform/command/screen_seed.h"
#include "platform/dos/console_key.h"
#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"

namespace pc::command {
namespace {

constexpr uint8_t kDirectConsoleInput = 0x07;  // waits, no echo, no Ctrl-C check: 03h is a key
// Put into the keyboard buffer to end DOS's wait once the child has gone; read and dropped.
constexpr uint16_t kWakeKey = 0x1C0D;
// After the child ended, what it left in the terminal is still read, up to this much.
constexpr size_t kFinalOutputLimit = 256 * 1024;

}  // namespace

ShellSession::ShellSession(dos::ProcessContext& context, PseudoTerminal& child, IdleHook& idle,
                           const KeyShiftHook& keys, bool exit_word,
                           std::function<void()> more_idle_work)
    : context_(context),
      child_(child),
      terminal_(25, 80),
      idle_(idle),
      keys_(keys),
      exit_word_(exit_word) {
  Machine& machine = AsMachine(context.machine);
  SeedFromScreen(machine, terminal_);
  idle_.SetWork([this, more = std::move(more_idle_work)] {
    if (more) more();
    OnIdle();
  });
  machine.front_end().AddWakeDescriptor(child_.master_fd());
  waking_front_end_ = true;
  if (child_.exit_fd() >= 0) machine.front_end().AddWakeDescriptor(child_.exit_fd());
}

ShellSession::~ShellSession() {
  FrontEnd& front_end = AsMachine(context_.machine).front_end();
  if (waking_front_end_) front_end.RemoveWakeDescriptor(child_.master_fd());
  if (child_.exit_fd() >= 0) front_end.RemoveWakeDescriptor(child_.exit_fd());
  idle_.SetWork(nullptr);
}

int ShellSession::Run() {
  for (;;) {
    Service();
    if (finished_) break;
    waiting_for_key_ = true;
    TypedKey key = ReadKey();
    waiting_for_key_ = false;
    if (finished_) break;
    bool sent = Send(key);
    // Keys typed ahead (a paste) all go before the screen is painted again, each taken with a
    // single BIOS call: every call lets the next scan code in, so anything slower than one call
    // per key lets a paste overflow the 16-key buffer.
    while (sent && KeyWaiting()) sent = Send(ReadTypedAheadKey());
    SendToChild();
    if (!sent) break;
  }
  PaintScreen(AsMachine(context_.machine), terminal_);
  // Ended by EXIT: the shell is hung up when its terminal goes, as when a window closes.
  if (ended_by_exit_word_) return 0;
  return *child_.ExitStatus() & 0xFF;
}

bool ShellSession::Send(const TypedKey& key) {
  if (exit_word_ && exit_watch_.Typed(key) && ShellAtItsPrompt()) {
    ended_by_exit_word_ = true;
    return false;
  }
  SendKey(terminal_, key);
  return true;
}

bool ShellSession::ShellAtItsPrompt() const {
  // The shell reads its own line when its process group is the terminal's foreground: not while
  // a program it started runs (that program's input is its own business).
  return ::tcgetpgrp(child_.master_fd()) == child_.child_pid();
}

TypedKey ShellSession::ReadKey() {
  TypedKey key;
  uint16_t slot = keys_.NextSlot();
  key.character = ReadConsoleCharacter();
  key.shift_flags = keys_.FlagsTypedWith(slot);
  // An extended key comes as 0 and then its scan code; both belong to the same key.
  if (key.character == 0) key.scan_code = ReadConsoleCharacter();
  return key;
}

TypedKey ShellSession::ReadTypedAheadKey() {
  // The same conversions as DOS console input, which ReadKey goes through.
  uint16_t slot = keys_.NextSlot();
  dos::ConsoleKey console_key = dos::ConsoleKeyOf(bios::ReadKey(context_.machine));
  TypedKey key;
  key.character = console_key.character;
  key.scan_code = console_key.extended() ? console_key.scan_code : 0;
  key.shift_flags = keys_.FlagsTypedWith(slot);
  return key;
}

bool ShellSession::KeyWaiting() {
  // Read from the BIOS data area: asking int 16h would idle when the buffer is empty.
  const Memory& memory = context_.machine.memory();
  return memory.Read16(bda::At(bda::kKeyBufferHead)) != memory.Read16(bda::At(bda::kKeyBufferTail));
}

uint8_t ShellSession::ReadConsoleCharacter() {
  Registers regs;
  regs.set_ah(kDirectConsoleInput);
  dos::Call(context_, regs);
  return regs.al();
}

void ShellSession::Service() {
  TakeOutput();
  mouse_.Poll(AsMachine(context_.machine), terminal_);
  SendToChild();
  PaintScreen(AsMachine(context_.machine), terminal_);
  // The child's output and its end wake the wait (descriptors the front end watches), keys and
  // the timer's hooks the machine's own way. Only what no descriptor announces is looked at each
  // tick: typed input the terminal could not take yet, and the end of a child that holds no
  // terminal open any more when the host cannot tell when it ends.
  const bool end_unannounced = child_.exit_fd() < 0 && child_.output_closed();
  if (!finished_ && (child_.input_pending() || end_unannounced)) {
    AsMachine(context_.machine).NoteTimeWatched();
  }
}

void ShellSession::TakeOutput() {
  if (finished_) return;
  char piece[kPieceSize];
  size_t count = child_.Read(piece, sizeof piece);
  terminal_.Feed({piece, count});
  if (child_.output_closed() && waking_front_end_) {
    // Nothing holds the terminal open any more: it would wake the front end for nothing.
    AsMachine(context_.machine).front_end().RemoveWakeDescriptor(child_.master_fd());
    waking_front_end_ = false;
  }
  if (!child_.ExitStatus()) return;
  // The child has ended: what it wrote last is shown before the interpreter ends.
  for (size_t total = 0; total < kFinalOutputLimit; total += count) {
    count = child_.Read(piece, sizeof piece);
    if (count == 0) break;
    terminal_.Feed({piece, count});
  }
  finished_ = true;
}

void ShellSession::SendToChild() {
  // The terminal's answers to the child's queries (cursor position, device attributes) go back
  // the same way as keys.
  std::string bytes = terminal_.TakeOutput();
  if (!bytes.empty() && !finished_) child_.Write(bytes);
}

void ShellSession::OnIdle() {
  // Only the interpreter's own wait is ours: int 28h issued inside a pop-up that opened from the
  // timer over the shell must not paint either.
  if (!waiting_for_key_) return;
  Service();
  EndWaitIfFinished();
}

void ShellSession::EndWaitIfFinished() {
  if (!finished_ || wait_ended_) return;
  wait_ended_ = true;
  Machine& machine = AsMachine(context_.machine);
  // A key typed meanwhile ends the wait by itself; it was meant for the child and is dropped.
  if (!KeyWaiting()) bios::StoreKey(machine, kWakeKey);
}

}  // namespace pc::command
