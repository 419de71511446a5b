#pragma once
// The resident kernel: hooks on the timer, keyboard, disk, keyboard service, DOS and DOS idle
// interrupts that notice the hot key, wait for a moment when DOS and the BIOS can be used, switch
// to the notepad's own process state and call the pop-up, and switch back afterwards. It also
// decides whether the notepad can leave memory and takes it out.

#include <functional>

#include "platform/dos/program.h"
#include "platform/machine/program_machine.h"
#include "quickjot/resident_state.h"

namespace quickjot {

class ResidentKernel {
 public:
  // The hooks' code sits at `code_area` and the 16-byte slots after it, inside the program's own
  // memory block, so that the vectors point into the block as a resident program's do.
  ResidentKernel(pc::dos::ProcessContext& context, pc::FarPtr code_area);

  // True when a resident copy answers the installation query on the keyboard service.
  static bool IsInstalled(pc::ProgramMachine& machine, uint16_t check_code, uint16_t answer);

  // Sets up the kernel and stays resident; returns only on failure (2: DOS's critical-error flag
  // could not be found, nothing is hooked).
  int InstallResident(uint8_t shift_mask, uint8_t scan_code, std::function<void()> popup_routine,
                      uint16_t check_code, uint16_t answer);

  // 0: the hooks are gone and the memory is freed; 1: something depends on the notepad, nothing
  // changed.
  int UnloadResident();

  // While on, a DOS critical error makes the call fail instead of asking the user (the
  // installation's own file checks report their failures themselves).
  void QuietCriticalErrors(bool on);

  const ResidentState& state() const { return state_; }

  // The code addresses of the hooks (for the vector comparisons).
  pc::FarPtr HookAddress(int slot) const { return code_area_ + static_cast<uint16_t>(slot * 16); }

 private:
  enum Slot {
    kTimerSlot,
    kKeyboardSlot,
    kDiskSlot,
    kKeyServiceSlot,
    kDosSlot,
    kIdleSlot,
    kNullSlot,
    kCriticalErrorSlot
  };

  bool FindCriticalErrorFlag();
  void InstallHooks();

  void TimerHook(pc::Registers& regs);
  void KeyboardHook(pc::Registers& regs);
  void DiskHook(pc::Registers& regs);
  void KeyServiceHook(pc::Registers& regs);
  void DosHook(pc::Registers& regs);
  void IdleHook(pc::Registers& regs);

  bool CommonSafe();
  bool SafeFromTimer();
  bool SafeFromIdle();
  void ContextSwitch(const pc::Registers& interrupted);
  void RefusalWarble();

  uint8_t InDos() const;
  uint8_t CritErr() const;
  bool IsKeyWaitingCtrlC(pc::Registers& peek);

  pc::dos::ProcessContext& context_;
  pc::ProgramMachine& machine_;
  pc::FarPtr code_area_;
  ResidentState state_;
  pc::FarPtr quiet_saved_24h_;
};

}  // namespace quickjot
