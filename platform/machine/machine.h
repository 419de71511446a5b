#pragma once
// The PC: memory, the interrupt vector table with native handlers at far addresses, ports and the
// devices behind them, hardware interrupts and the clock. There is no CPU: programs are native
// code, and every service call (Int) and port access they make is an instruction boundary at which
// the machine delivers timer ticks, keystrokes and mouse events through their vectors, exactly
// when a real PC would take them (interrupts enabled, nothing of equal or higher priority in
// service).

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/machine/far_ptr.h"
#include "platform/machine/frontend.h"
#include "platform/machine/interrupt_controller.h"
#include "platform/machine/keyboard_controller.h"
#include "platform/machine/memory.h"
#include "platform/machine/program_machine.h"
#include "platform/machine/registers.h"
#include "platform/machine/speaker.h"
#include "platform/machine/video_adapter.h"

namespace pc {

// Control jumped to an address that holds no code (an unset or corrupted vector).
class MachineFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How the BIOS counts timer ticks when nothing but its own handler is on the timer: the machine
// then adds the ticks that passed straight to the count (from the host clock, however long it
// slept) instead of interrupting for each, and a wait for input need not wake for them.
struct TickCounter {
  std::function<bool()> only_counting;  // no hook on the timer and no device that needs ticks
  std::function<void(uint64_t)> count;  // as that many timer interrupts would
};

// The user or the host switched the PC off; unwinds everything that runs in it.
class PowerOff {};

// Hardware interrupt lines of this PC.
enum Irq : int {
  kIrqTimer = 0,     // 18.2 Hz, vector 08h
  kIrqKeyboard = 1,  // a scan code is in port 60h, vector 09h
  kIrqMouse = 4,     // the mouse has an event (a serial mouse on COM1), vector 0Ch
};

struct MachineConfig {
  bool monochrome = false;  // a monochrome adapter at B000h instead of a colour one at B800h
  // What programs may allocate for their own heaps (their "largest free block"), in bytes.
  uint32_t heap_bytes = 1 << 20;
  // The PC's clock against the host's local time, in seconds, as a previous run left it. Known
  // before the BIOS starts, so that the tick count it reads at start-up is the PC's time of day.
  int64_t clock_offset = 0;
};

class Machine final : public ProgramMachine {
 public:
  static constexpr uint64_t kTickMicros = 54925;  // 65536 / 1,193,182 Hz: 18.2 ticks a second

  Machine(FrontEnd& front_end, MachineConfig config = {});
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Memory& memory() override { return memory_; }
  const Memory& memory() const override { return memory_; }
  uint32_t heap_bytes() const override { return config_.heap_bytes; }
  FrontEnd& front_end() { return front_end_; }
  VideoAdapter& video() { return video_; }
  const MachineConfig& config() const { return config_; }

  // --- Native code and vectors -------------------------------------------------------------
  // Puts `handler` at `address`; whoever owns the memory there owns the handler. Replaces what
  // was there. Vectors and chains reach it only through the address.
  void Install(FarPtr address, Handler handler) override;
  void Uninstall(FarPtr address) override;

  FarPtr GetVector(uint8_t number) const override {
    return memory_.ReadFar({0, uint16_t(number * 4)});
  }
  void SetVector(uint8_t number, FarPtr address) override {
    memory_.WriteFar({0, uint16_t(number * 4)}, address);
  }

  // Software interrupt: an instruction boundary, then the handler the vector points to runs with
  // interrupts disabled (as the CPU enters it); the caller's interrupt flag is back afterwards.
  void Int(uint8_t number, Registers& regs) override;
  // A far call or jump to code at an address: how a hook chains to the vector it saved.
  void Call(FarPtr address, Registers& regs) override;

  // --- The CPU's interrupt flag -------------------------------------------------------------
  void Cli() override { interrupts_enabled_ = false; }
  void Sti() override;
  bool InterruptsEnabled() const override { return interrupts_enabled_; }

  // --- Ports ---------------------------------------------------------------------------------
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

  // --- Waiting ---------------------------------------------------------------------------------
  // The running code found no key (or mouse event) waiting and will ask again: the host may
  // sleep until input arrives or the next tick.
  void WaitForInput() override;
  // HLT: nothing happens until the next hardware interrupt.
  void Halt() override;
  // The running code looked at the time (the clock, the tick count through the BIOS): its next
  // wait for input ends at the next tick, since a program that polls the keyboard while it times
  // something must see time pass. So does a first empty poll after other work (a program may only
  // be checking for a key). Otherwise, with the timer only counting, a wait for input lasts until
  // input comes: the program does nothing but poll.
  void NoteTimeWatched() { time_watched_ = true; }

  // --- A disk the PC waits for ----------------------------------------------------------------
  // DOS found floppy drive `drive` empty, or not the file a program looked for on it: what comes
  // next is a request to put a disk in. When the PC then waits for input, the front end hears
  // which drive it waits for (FrontEnd::WaitingForDisk) until the wait is over: a key or a mouse
  // button pressed (the program's answer), DiskWaitOver, or DiskChanged for that drive. `held`:
  // keys do not end it (DOS's own question, which takes nothing but its answers, ends it).
  void DiskMissing(char drive, bool held);
  // DOS used a disk again, or its question was answered.
  void DiskWaitOver();
  // The user put a new disk into `drive` (or took it out). The front end hears at once, on the
  // caller's thread: the front end's own disk command, or a test while the PC does not run.
  void DiskChanged(char drive);

  // --- Hardware --------------------------------------------------------------------------------
  void RaiseIrq(int line) { pic_.Request(line); }
  InterruptController& pic() { return pic_; }
  uint32_t speaker_pitch() const { return speaker_.pitch(); }
  // The mouse's newest reported states, oldest first; the mouse driver takes them at IRQ 4.
  bool TakeMouseEvent(InputEvent& event);
  // Scan codes typed but not yet latched into port 60h.
  size_t PendingScanCodes() const { return keyboard_.pending(); }

  // --- Clock -----------------------------------------------------------------------------------
  uint64_t Now() { return front_end_.Now(); }
  // The PC's local time of day and date, as seconds since 1970 counted in local time. Reading it
  // watches the time (see NoteTimeWatched).
  int64_t LocalSeconds();
  // The BIOS's tick counting for a timer nobody hooks (see TickCounter).
  void SetTickCounter(TickCounter counter) { tick_counter_ = std::move(counter); }
  // The PC's clock runs at host local time plus this offset (set by DOS set-date/set-time).
  int64_t clock_offset() const { return clock_offset_; }
  void SetClockOffset(int64_t seconds);
  void OnClockOffsetChange(std::function<void(int64_t)> listener) {
    offset_listener_ = std::move(listener);
  }

  // The picture as the monitor shows it now.
  DisplayView Display() const { return video_.View(memory_); }
  // Paints the last picture and tells the front end that the machine stops.
  void Shutdown();
  // While held, a power-off request (a signal) is kept instead of thrown as PowerOff, so that the
  // PC being built (the BIOS sets the video mode through int 10h) is never left half-made; once
  // released, the request is thrown at the next instruction boundary or wait.
  void HoldPowerOff(bool held) { power_off_held_ = held; }

 private:
  void Boundary();
  void ClockTicks(uint64_t now);
  bool OnlyCounting() const { return tick_counter_.only_counting && tick_counter_.only_counting(); }
  bool TicksCanWait();
  void CountTicksSlept(uint64_t now);
  void CollectInput(bool force);
  void FeedDevices();
  void TakeInterrupts();
  // The one way a picture reaches the front end: when a frame is due (or the machine is about to
  // wait) and the monitor shows something new.
  void HandOverFrame(bool before_wait);
  void Idle(WaitReason reason);
  // Tells the front end of the wanted disk when the PC waits for input (`waiting`), and of the
  // end of the wait at once.
  void TellDiskWait(bool waiting);

  FrontEnd& front_end_;
  MachineConfig config_;
  Memory memory_;
  std::unordered_map<uint32_t, Handler> handlers_;
  InterruptController pic_;
  VideoAdapter video_;
  Speaker speaker_;
  bool interrupts_enabled_ = true;
  uint64_t interrupts_taken_ = 0;

  KeyboardController keyboard_;
  uint8_t port61_ = 0;
  std::deque<InputEvent> mouse_events_;
  std::vector<InputEvent> input_scratch_;

  uint64_t next_tick_at_ = kTickMicros;
  TickCounter tick_counter_;
  bool time_watched_ = false;
  // Keyboard polls that found nothing, with no other service call between.
  uint32_t empty_polls_ = 0;
  int idle_calls_running_ = 0;  // int 28h handlers running
  uint64_t last_input_at_ = 0;
  uint8_t mouse_buttons_ = 0;  // as the newest mouse event left them
  uint64_t last_input_poll_ = 0;
  bool powered_off_ = false;
  bool power_off_held_ = false;

  int64_t clock_offset_ = 0;
  std::function<void(int64_t)> offset_listener_;

  struct DiskWant {
    char drive;
    bool held;
  };
  std::optional<DiskWant> disk_wanted_;
  std::optional<char> disk_wait_told_;  // what the front end was last told
};

// The whole machine behind a program's view of it, for platform code that runs as a program
// (the command interpreter) and needs the host side too.
inline Machine& AsMachine(ProgramMachine& machine) { return static_cast<Machine&>(machine); }

}  // namespace pc
