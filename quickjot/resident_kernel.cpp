/*
 * Keeps the notepad resident and decides when it may interrupt the running program. The keyboard
 * hook only records a request when it sees the hot key; the timer and idle hooks carry it out once
 * DOS, the disk and the interrupt controller are quiet. The DOS and disk hooks set status bits
 * that those safety checks read. ContextSwitch then saves the interrupted program's DOS state,
 * runs the pop-up routine and puts the state back. InstallResident must fill the shared state
 * before the hooks go in, and UnloadResident takes them out again when nothing depends on them.
 */
#include "quickjot/resident_kernel.h"

#include "kit/sound.h"
#include "platform/bios/bios_data_area.h"
#include "platform/dos/dos_calls.h"
#include "platform/knowledge/dos_layouts.h"
#include "platform/knowledge/ports.h"

namespace quickjot {

namespace dos = pc::dos;

namespace {
using pc::port::kEndOfInterrupt;
using pc::port::kKeyboardData;
using pc::port::kPicCommand;
using pc::port::kSystemControl;
constexpr uint8_t kReadInService = 0x0B;
constexpr uint8_t kKeyboardAcknowledge = 0x80;
constexpr uint16_t kSignatureSearchLength = 8192;
constexpr uint8_t kCtrlC = 3;

// DOS functions during which a pop-up must wait: 0Dh-25h, 27h-2Eh, 30h, 36h-47h, 4Eh, 4Fh, 54h,
// 56h, 57h, 59h-5Ch. Console input (01h-0Ch) is not among them: DOS waiting for a key is the
// idle hook's moment.
constexpr std::array<bool, 0x63> MarkedFunctions() {
  // The array covers functions 00h to 62h, all unmarked at first. 4Bh stays unmarked: it runs a
  // whole child program inside the call, so marking it would block pop-ups for that program's
  // entire life.
  std::array<bool, 0x63> marked{};
  auto mark = [&](int from, int to) {
    for (int f = from; f <= to; ++f) marked[f] = true;
  };
  mark(0x0D, 0x25);
  mark(0x27, 0x2E);
  mark(0x30, 0x30);
  mark(0x36, 0x47);
  mark(0x4E, 0x4F);
  mark(0x54, 0x54);
  mark(0x56, 0x57);
  mark(0x59, 0x5C);
  return marked;
}
constexpr std::array<bool, 0x63> kMarked = MarkedFunctions();

// Vectors that programs change freely and that therefore say nothing about who was loaded later.
bool IgnoredInComparison(int vector) {
  // Any other vector that differs from the snapshot makes UnloadResident refuse when a free block
  // follows the program.
  return vector == 0x00 || vector == 0x1B || vector == 0x1C || vector == 0x22 || vector == 0x23 ||
         vector == 0x24 || (vector >= 0x34 && vector <= 0x3E);
}

// Sets status bits for the length of a call, also when the call unwinds (a program ending inside
// DOS, the PC switched off).
class StatusScope {
 public:
  // The destructor clears the bits outright and does not restore an earlier state. A nested scope
  // for the same bit would clear it too early, so TimerHook and IdleHook test their bits before
  // opening a scope.
  StatusScope(ResidentState& state, uint16_t bits) : state_(state), bits_(bits) {
    state_.Set(bits_);
  }
  ~StatusScope() { state_.Clear(bits_); }
  StatusScope(const StatusScope&) = delete;
  StatusScope& operator=(const StatusScope&) = delete;

 private:
  ResidentState& state_;
  uint16_t bits_;
};

constexpr uint8_t kMcbLast = pc::mcb::kLast;
// A DOS memory control block, one paragraph in front of the block it describes. The owner is a PSP
// segment, or 0 for a free block. The size counts paragraphs without the control block, so the
// next one lies at segment + 1 + size.
struct McbView {
  uint8_t type;
  uint16_t owner;
  uint16_t size;
};
McbView ReadMcb(const pc::Memory& memory, uint16_t segment) {
  return {memory.Read8(pc::FarPtr{segment, pc::mcb::kType}),
          memory.Read16(pc::FarPtr{segment, pc::mcb::kOwner}),
          memory.Read16(pc::FarPtr{segment, pc::mcb::kSize})};
}
}  // namespace

// The critical-error handler is installed here, not with the other hooks, because
// QuietCriticalErrors may point INT 24h at it before InstallResident has run. It looks at the DOS
// version bit only when an error occurs.
ResidentKernel::ResidentKernel(dos::ProcessContext& context, pc::FarPtr code_area)
    : context_(context), machine_(context.machine), code_area_(code_area) {
  // A critical error fails the call (DOS 3 and later) or is ignored (DOS 2).
  machine_.Install(HookAddress(kCriticalErrorSlot),
                   [this](pc::Registers& regs) { regs.set_al(state_.Has(status::kDos3) ? 3 : 0); });
}

// Needs no kernel object: a resident copy recognises the code in its KeyServiceHook and answers
// before the BIOS sees the call.
bool ResidentKernel::IsInstalled(pc::ProgramMachine& machine, uint16_t check_code,
                                 uint16_t answer) {
  pc::Registers regs;
  regs.ax = check_code;
  machine.Int(0x16, regs);
  return regs.ax == answer;
}

// Both flag readers depend on addresses that InstallResident stores, so they mean nothing before
// it has run.
uint8_t ResidentKernel::InDos() const { return machine_.memory().Read8(state_.inDosFlag); }
uint8_t ResidentKernel::CritErr() const { return machine_.memory().Read8(state_.critErrFlag); }

// Searches DOS's own code segment for the instructions that use the flag, comparing only bytes 0,
// 1 and 7 because the rest are operands or vary. For example, 80 3E 20 03 00 75 37 BC A0 0A gives
// a flag at offset 0320h and a stack top of 0AA0h. ContextSwitch needs both values.
bool ResidentKernel::FindCriticalErrorFlag() {
  const pc::Memory& memory = machine_.memory();
  uint16_t segment = state_.inDosFlag.segment;
  for (uint16_t at = 0; at < kSignatureSearchLength; ++at) {
    pc::FarPtr here{segment, at};
    // CMP BYTE [flag], 0 ... MOV SP, top of DOS's stack.
    if (memory.Read8(here) == 0x80 && memory.Read8(here + 1) == 0x3E &&
        memory.Read8(here + 7) == 0xBC) {
      state_.critErrFlag = {segment, memory.Read16(here + 2)};
      state_.dosStackTop = memory.Read16(here + 8);
      return true;
    }
  }
  return false;
}

// Returns only on failure, with 2 when the critical-error flag is not found; no vector has been
// changed by then. On success the process ends in KeepResident.
int ResidentKernel::InstallResident(uint8_t shift_mask, uint8_t scan_code,
                                    std::function<void()> popup_routine, uint16_t check_code,
                                    uint16_t answer) {
  state_.shiftMask = shift_mask;
  state_.scanCode = scan_code;
  state_.popupRoutine = std::move(popup_routine);
  state_.checkCode = check_code;
  state_.answer = answer;
  state_.ownPsp = context_.psp;
  // The word at offset 3 of the memory control block is the block's size in paragraphs, so the
  // whole block stays resident.
  state_.keepParagraphs =
      machine_.memory().Read16(pc::FarPtr{static_cast<uint16_t>(context_.psp - 1), 3});
  // The pop-up's own stack is the top of the program's block.
  state_.ownStack = {static_cast<uint16_t>(context_.psp + state_.keepParagraphs - 1), 0x000E};

  state_.ownDta = dos::GetDta(context_);
  if (dos::GetVersion(context_).major >= 3) state_.Set(status::kDos3);
  state_.inDosFlag = dos::InDosAddress(context_);
  if (!FindCriticalErrorFlag()) return 2;

  // The hooks can fire as soon as they are in, so the hot key, the routine and the flag addresses
  // must already be set.
  InstallHooks();
  for (int i = 0; i < kMathVectorCount; ++i) {
    state_.ownMathVectors[i] = machine_.GetVector(static_cast<uint8_t>(kFirstMathVector + i));
  }
  // Taken after InstallHooks so that the kernel's own vectors are part of the snapshot. Taken
  // earlier, the hooks themselves would look like a program loaded later and block unloading.
  for (int v = 0; v < 256; ++v)
    state_.vectorSnapshot[v] = machine_.GetVector(static_cast<uint8_t>(v));
  dos::KeepResident(context_, 0, state_.keepParagraphs);
}

void ResidentKernel::InstallHooks() {
  using Hook = void (ResidentKernel::*)(pc::Registers&);
  struct HookEntry {
    uint8_t vector;
    Slot slot;
    Hook hook;
    // Names the state field that receives the previous vector, so one loop can serve all six
    // hooks.
    pc::FarPtr ResidentState::*saved;
  };
  const HookEntry hooks[] = {
      {0x08, kTimerSlot, &ResidentKernel::TimerHook, &ResidentState::oldTimer},
      {0x09, kKeyboardSlot, &ResidentKernel::KeyboardHook, &ResidentState::oldKeyboard},
      {0x13, kDiskSlot, &ResidentKernel::DiskHook, &ResidentState::oldDisk},
      {0x16, kKeyServiceSlot, &ResidentKernel::KeyServiceHook, &ResidentState::oldKeyService},
      {0x21, kDosSlot, &ResidentKernel::DosHook, &ResidentState::oldDos},
      {0x28, kIdleSlot, &ResidentKernel::IdleHook, &ResidentState::oldIdle},
  };
  for (const HookEntry& entry : hooks) {
    // The old vector is saved and the code put in place before the vector is switched, because an
    // interrupt arriving right afterwards already needs both.
    state_.*entry.saved = dos::GetVector(context_, entry.vector);
    pc::FarPtr at = HookAddress(entry.slot);
    machine_.Install(at, [this, hook = entry.hook](pc::Registers& regs) { (this->*hook)(regs); });
    dos::SetVector(context_, entry.vector, at);
  }
  // Ctrl-Break and Ctrl-C do nothing while the notepad is up.
  machine_.Install(HookAddress(kNullSlot), [](pc::Registers&) {});
}

// Calls come in on/off pairs and must not be nested: there is one saved vector, and a second "on"
// would replace it with the kernel's own handler. The version bit is set here as well because this
// can run before InstallResident does.
void ResidentKernel::QuietCriticalErrors(bool on) {
  if (on) {
    if (dos::GetVersion(context_).major >= 3) state_.Set(status::kDos3);
    quiet_saved_24h_ = dos::GetVector(context_, 0x24);
    dos::SetVector(context_, 0x24, HookAddress(kCriticalErrorSlot));
  } else {
    dos::SetVector(context_, 0x24, quiet_saved_24h_);
  }
}

// --- Hooks ------------------------------------------------------------------------------------

void ResidentKernel::KeyboardHook(pc::Registers& regs) {
  machine_.Sti();
  state_.Set(status::kInKeyboard);
  // While a request is pending outside the idle hook, or the notepad is up, the hot key goes to
  // the BIOS like any other key.
  bool look = !state_.Has(status::kPoppedUp) &&
              (state_.Has(status::kInIdle) || !state_.Has(status::kPopupRequested));
  if (look) {
    // The low four bits are the two Shift keys, Ctrl and Alt. Masking drops the lock states, so
    // Caps Lock or Num Lock does not defeat the hot key.
    uint8_t shifts = machine_.memory().Read8(pc::bda::At(pc::bda::kShiftFlags)) & 0x0F;
    // Reading the port does not acknowledge the key, so the BIOS can still read the same code
    // later. A release has bit 7 set (31h becomes B1h) and does not match.
    uint8_t scan = machine_.In(kKeyboardData);
    if (shifts == state_.shiftMask && scan == state_.scanCode) {
      // The hot key is swallowed here: acknowledged and ended without the BIOS ever seeing it.
      uint8_t control = machine_.In(kSystemControl);
      machine_.Out(kSystemControl, control | kKeyboardAcknowledge);
      machine_.Out(kSystemControl, control);
      machine_.Cli();
      // The BIOS handler is skipped on this path, so the interrupt must be ended here; otherwise
      // the controller would hold back further keyboard interrupts.
      machine_.Out(kPicCommand, kEndOfInterrupt);
      state_.Set(status::kPopupRequested);
      state_.Clear(status::kInKeyboard);
      return;
    }
  }
  state_.Clear(status::kInKeyboard);
  // The old handler is entered with interrupts off, as if the hardware had called it directly.
  machine_.Cli();
  machine_.Call(state_.oldKeyboard, regs);
}

void ResidentKernel::TimerHook(pc::Registers& regs) {
  // The old handler goes first because it counts and acknowledges the tick. Until then CommonSafe
  // would find the timer itself in service and refuse.
  machine_.Call(state_.oldTimer, regs);
  // Ticks that arrive while the notepad or the warble is running inside this hook end here, after
  // the clock has been served.
  if (state_.Has(status::kInTimer)) return;
  StatusScope in_timer(state_, status::kInTimer);
  if (!state_.Has(status::kPopupRequested) || state_.Has(status::kInIdle | status::kPoppedUp))
    return;
  // Zero means that no countdown is running. An unsafe tick takes one off, so after kRetryTicks
  // failed tries the request is dropped with the warble instead of popping up at a surprising
  // later moment.
  if (state_.retryCount == 0) state_.retryCount = kRetryTicks;
  if (SafeFromTimer()) {
    state_.retryCount = 0;
    {
      StatusScope popped_up(state_, status::kPoppedUp);
      ContextSwitch(regs);
    }
    state_.Clear(status::kPopupRequested);
  } else if (--state_.retryCount == 0) {
    state_.Clear(status::kPopupRequested);
    RefusalWarble();
  }
}

void ResidentKernel::IdleHook(pc::Registers& regs) {
  machine_.Call(state_.oldIdle, regs);
  // KeyServiceHook raises INT 28h while the notepad waits for a key. Those calls reach the other
  // residents through the old vector and stop here, so the notepad cannot pop up over itself.
  if (state_.Has(status::kInTimer | status::kInKeyboard | status::kInIdle | status::kPoppedUp))
    return;
  StatusScope in_idle(state_, status::kInIdle);
  machine_.Sti();
  // If the moment is not safe, the request stays pending for a later idle call or timer tick.
  if (state_.Has(status::kPopupRequested) && SafeFromIdle()) {
    state_.Clear(status::kPopupRequested);
    StatusScope popped_up(state_, status::kPoppedUp);
    ContextSwitch(regs);
  }
}

void ResidentKernel::DosHook(pc::Registers& regs) {
  // Read before the call because DOS may return something else in AH.
  uint8_t function = regs.ah();
  if (function < kMarked.size() && kMarked[function]) {
    StatusScope in_call(state_, status::kInDosCall);
    machine_.Call(state_.oldDos, regs);
    return;
  }
  machine_.Call(state_.oldDos, regs);
}

// The BIOS disk service cannot be re-entered, and the notepad's file work would do just that if it
// popped up during a transfer.
void ResidentKernel::DiskHook(pc::Registers& regs) {
  StatusScope in_disk(state_, status::kInDisk);
  machine_.Call(state_.oldDisk, regs);
}

bool ResidentKernel::IsKeyWaitingCtrlC(pc::Registers& peek) {
  return !peek.zero() && peek.al() == kCtrlC;
}

void ResidentKernel::KeyServiceHook(pc::Registers& regs) {
  // Answered whether or not the notepad is up.
  if (regs.ax == state_.checkCode) {
    regs.ax = state_.answer;
    return;
  }
  if (!state_.Has(status::kPoppedUp)) {
    machine_.Call(state_.oldKeyService, regs);
    return;
  }
  // While the notepad is up the wait for a key lets other resident programs run (DOS idle) and
  // Ctrl-C never reaches the notepad.
  auto peek = [&] {
    // Uses its own registers, so the caller's stay intact until there is a result to give.
    pc::Registers probe;
    probe.set_ah(0x01);
    machine_.Call(state_.oldKeyService, probe);
    return probe;
  };
  auto discard = [&] {
    pc::Registers read;
    read.set_ah(0x00);
    // Called only after peek has found a key, so this read does not wait.
    machine_.Call(state_.oldKeyService, read);
  };
  switch (regs.ah()) {
    case 0x00:  // read a key
      for (;;) {
        pc::Registers probe = peek();
        if (probe.zero()) {
          // INT 28h handlers may make DOS calls of their own, which DOS tolerates at InDOS 0 or 1
          // but not when it is entered more deeply.
          if (InDos() <= 1) {
            pc::Registers idle;
            machine_.Int(0x28, idle);
          }
          continue;
        }
        if (IsKeyWaitingCtrlC(probe)) {
          discard();
          continue;
        }
        // A key other than Ctrl-C is known to be waiting, so the old service returns it at once in
        // the caller's registers.
        machine_.Call(state_.oldKeyService, regs);
        return;
      }
    case 0x01: {  // is a key waiting?
      pc::Registers probe = peek();
      if (probe.zero()) {
        if (InDos() <= 1) {
          pc::Registers idle;
          machine_.Int(0x28, idle);
        }
      } else if (IsKeyWaitingCtrlC(probe)) {
        discard();
        // The removed Ctrl-C is reported as "no key". A key queued behind it shows up at the
        // caller's next query.
        probe.set_zero(true);
      }
      regs.ax = probe.ax;
      regs.set_zero(probe.zero());
      return;
    }
    default: machine_.Call(state_.oldKeyService, regs); return;
  }
}

// --- Safety -----------------------------------------------------------------------------------

bool ResidentKernel::CommonSafe() {
  // These bits cover work that the interrupt controller cannot show, such as a DOS call in
  // progress.
  if (state_.Has(status::kInKeyboard | status::kInDisk | status::kInDosCall)) return false;
  // This command makes the next read of the port return the in-service register. A nonzero value
  // means that some hardware interrupt has not been ended yet, and a pop-up would hold it up.
  machine_.Out(kPicCommand, kReadInService);
  if (machine_.In(kPicCommand) != 0) return false;
  if (machine_.memory().Read8(pc::bda::kPrintScreenStatus) == 1) return false;
  return true;
}

bool ResidentKernel::SafeFromTimer() { return CommonSafe() && InDos() == 0 && CritErr() == 0; }

// Inside int 28h DOS itself waits at InDOS 1 and allows such calls.
bool ResidentKernel::SafeFromIdle() { return CommonSafe() && InDos() <= 1 && CritErr() == 0; }

void ResidentKernel::RefusalWarble() {
  constexpr uint32_t kWarbleClock = 1331000;
  // Each tone lasts a timer tick of machine time. This runs in the timer hook after the BIOS has
  // acknowledged the tick, so with interrupts on the next ticks arrive (and find the hook busy).
  bool interrupts_were_on = machine_.InterruptsEnabled();
  machine_.Sti();
  for (int pair = 0; pair < 3; ++pair) {
    for (uint32_t hertz : {2000u, 1500u}) {
      uint8_t control = machine_.In(kSystemControl);
      // The divisors are cut to whole numbers: 1331000 / 2000 gives 665 and 1331000 / 1500 gives
      // 887.
      kit::StartToneDivisor(machine_, static_cast<uint16_t>(kWarbleClock / hertz));
      kit::WaitTicks(machine_, 1);
      // Puts back the speaker bits as they were before the tone, which ends it or returns the port
      // to the interrupted program's setting.
      machine_.Out(kSystemControl, control);
    }
  }
  if (!interrupts_were_on) machine_.Cli();
}

// --- The switch into the notepad's context and back -------------------------------------------

void ResidentKernel::ContextSwitch(const pc::Registers& interrupted) {
  pc::Memory& memory = machine_.memory();
  machine_.Cli();
  state_.callerStack = {interrupted.ss, interrupted.sp};
  machine_.Sti();

  // DOS's own stack area may be in use below the interrupted call (the idle hook pops up from
  // inside DOS); the notepad's DOS calls would overwrite it.
  std::array<uint8_t, kDosStackSave> dos_stack;
  pc::FarPtr dos_stack_area{state_.inDosFlag.segment,
                            static_cast<uint16_t>(state_.dosStackTop - kDosStackSave)};
  // Must come before this routine's first DOS call, since that call could already overwrite the
  // area.
  memory.ReadBlock(dos_stack_area, dos_stack.data(), dos_stack.size());

  bool dos3 = state_.Has(status::kDos3);
  // DOS 3 and later remember details of the last error. They are read before the other DOS calls,
  // so the interrupted program can still ask about its own failure after the notepad closes.
  if (dos3) {
    dos::ExtendedErrorRecord error = dos::ExtendedError(context_);
    state_.savedExtError = {error.ax, error.bx, error.cx, error.dx,
                            error.si, error.di, error.ds, error.es};
  }
  state_.savedBreakState = dos::BreakState(context_) ? 1 : 0;
  dos::SetBreakState(context_, false);

  state_.savedCtrlBreak = dos::GetVector(context_, 0x1B);
  state_.savedCtrlC = dos::GetVector(context_, 0x23);
  state_.savedCritErr = dos::GetVector(context_, 0x24);
  dos::SetVector(context_, 0x1B, HookAddress(kNullSlot));
  dos::SetVector(context_, 0x23, HookAddress(kNullSlot));
  dos::SetVector(context_, 0x24, HookAddress(kCriticalErrorSlot));

  // Directory searches write to the current transfer address; without the switch the notepad's
  // would land in the interrupted program's buffer.
  state_.callerDta = dos::GetDta(context_);
  dos::SetDta(context_, state_.ownDta);

  for (int i = 0; i < kMathVectorCount; ++i) {
    uint8_t vector = static_cast<uint8_t>(kFirstMathVector + i);
    state_.callerMathVectors[i] = machine_.GetVector(vector);
    machine_.SetVector(vector, state_.ownMathVectors[i]);
  }

  // DOS 2 keeps the PSP calls on a stack that is in use while InDOS is set, unless the
  // critical-error byte says otherwise.
  auto switch_psp = [&](uint16_t psp) {
    // Writing 0 afterwards restores the flag's true value, because both safety checks let a pop-up
    // start only when it is 0.
    bool guard = !dos3 && InDos() != 0;
    if (guard) memory.Write8(state_.critErrFlag, 0xFF);
    dos::SetPsp(context_, psp);
    if (guard) memory.Write8(state_.critErrFlag, 0);
  };
  {
    bool guard = !dos3 && InDos() != 0;
    if (guard) memory.Write8(state_.critErrFlag, 0xFF);
    state_.callerPsp = dos::GetPsp(context_);
    if (guard) memory.Write8(state_.critErrFlag, 0);
  }
  // From here DOS uses the notepad's own process for file handles, so its files do not take up the
  // interrupted program's.
  switch_psp(state_.ownPsp);

  machine_.Sti();
  if (state_.popupRoutine) state_.popupRoutine();

  // The way back also runs when the pop-up routine has just unloaded the notepad, so it relies on
  // values held in state_ and not on the freed block.
  switch_psp(state_.callerPsp);
  for (int i = 0; i < kMathVectorCount; ++i) {
    machine_.SetVector(static_cast<uint8_t>(kFirstMathVector + i), state_.callerMathVectors[i]);
  }
  dos::SetDta(context_, state_.callerDta);
  dos::SetVector(context_, 0x1B, state_.savedCtrlBreak);
  dos::SetVector(context_, 0x23, state_.savedCtrlC);
  dos::SetVector(context_, 0x24, state_.savedCritErr);
  dos::SetBreakState(context_, state_.savedBreakState != 0);
  if (dos3) {
    const auto& e = state_.savedExtError;
    dos::SetExtendedError(context_, {e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7]});
  }
  // Comes after the last DOS call; any later call could damage the restored stack again.
  memory.WriteBlock(dos_stack_area, dos_stack.data(), dos_stack.size());
  machine_.Cli();
}

// --- Leaving memory ---------------------------------------------------------------------------

int ResidentKernel::UnloadResident() {
  const pc::Memory& memory = machine_.memory();
  uint16_t own_mcb = static_cast<uint16_t>(state_.ownPsp - 1);
  McbView own = ReadMcb(memory, own_mcb);
  // With the PSP at 1000h and a size of 0A00h, the own control block is at 0FFFh and the next at
  // 1A00h.
  uint16_t next_segment = static_cast<uint16_t>(own_mcb + 1 + own.size);
  McbView next = ReadMcb(memory, next_segment);
  bool allowed = false;
  uint16_t extra_block = 0;
  if (own.type == kMcbLast || next.type == kMcbLast) {
    allowed = true;
  } else if (next.owner == state_.ownPsp) {
    // A second block owned by the program is accepted only if the block behind it is free or the
    // last in the chain. It is then released together with the program.
    McbView after = ReadMcb(memory, static_cast<uint16_t>(next_segment + 1 + next.size));
    if (after.type == kMcbLast || after.owner == 0) {
      allowed = true;
      extra_block = static_cast<uint16_t>(next_segment + 1);
    }
  } else if (next.owner == 0) {
    allowed = true;
    // A free block follows, but something may still be loaded above it. A vector changed since
    // installation is taken as a sign of that, and the first one found settles the matter.
    for (int v = 0; v < 256 && allowed; ++v) {
      if (IgnoredInComparison(v)) continue;
      if (machine_.GetVector(static_cast<uint8_t>(v)) != state_.vectorSnapshot[v]) allowed = false;
    }
  }
  // Another program chaining through a hook would be left jumping into freed memory.
  const std::pair<uint8_t, Slot> hooked[] = {{0x08, kTimerSlot}, {0x09, kKeyboardSlot},
                                             {0x13, kDiskSlot},  {0x16, kKeyServiceSlot},
                                             {0x21, kDosSlot},   {0x28, kIdleSlot}};
  // Applies whatever the memory layout allowed, and can only turn a yes into a no.
  for (const auto& [vector, slot] : hooked) {
    if (machine_.GetVector(vector) != HookAddress(slot)) allowed = false;
  }
  // Nothing has been changed or freed yet, so after a refusal the notepad goes on working.
  if (!allowed) return 1;

  if (extra_block) dos::Free(context_, extra_block);
  // Interrupts stay off so that none arrives while only some of the vectors have been put back.
  machine_.Cli();
  machine_.SetVector(0x08, state_.oldTimer);
  machine_.SetVector(0x09, state_.oldKeyboard);
  machine_.SetVector(0x13, state_.oldDisk);
  machine_.SetVector(0x16, state_.oldKeyService);
  machine_.SetVector(0x21, state_.oldDos);
  machine_.SetVector(0x28, state_.oldIdle);
  machine_.Sti();
  // The environment segment is stored in the PSP, so it is read before the PSP's own block is
  // freed. Zero means there is none to free.
  uint16_t environment = memory.Read16(pc::FarPtr{state_.ownPsp, pc::psp::kEnvironment});
  if (environment) dos::Free(context_, environment);
  dos::Free(context_, state_.ownPsp);
  return 0;
}

}  // namespace quickjot
