#include "platform/machine/machine.h"

#include <cstdio>
#include <utility>

#include "platform/knowledge/ports.h"

namespace pc {

namespace {
using port::kKeyboardData;
using port::kKeyboardStatus;
using port::kSystemControl;
using port::kTimerChannel2;
using port::kTimerControl;
constexpr uint64_t kInputPollMicros = 1000;   // the host's input is looked at once a millisecond
constexpr uint64_t kMaxTicksBehind = 18 * 5;  // after a long stall, ticks are not all caught up
// How long after the last input a hooked timer still wakes a PC that waits for input.
constexpr uint64_t kTicksAfterInputMicros = 2'000'000;
constexpr uint8_t kKeyboardVector = 0x16;
constexpr uint8_t kDosIdleVector = 0x28;
constexpr uint8_t kUserTickVector = 0x1C;

// Restores the interrupt flag when a handler is left, also when a terminating program unwinds it.
class InterruptFlagScope {
 public:
  explicit InterruptFlagScope(bool& flag) : flag_(flag), saved_(flag) { flag_ = false; }
  ~InterruptFlagScope() { flag_ = saved_; }

 private:
  bool& flag_;
  bool saved_;
};

// Counts a running handler for as long as it runs, also when a terminating program unwinds it.
class CountScope {
 public:
  CountScope(int& count, bool counted) : count_(count), counted_(counted) { count_ += counted_; }
  ~CountScope() { count_ -= counted_; }

 private:
  int& count_;
  bool counted_;
};

std::string Hex(FarPtr at) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", at.segment, at.offset);
  return text;
}
}  // namespace

Machine::Machine(FrontEnd& front_end, MachineConfig config)
    : front_end_(front_end),
      config_(config),
      video_(config.monochrome),
      speaker_([this](uint32_t hertz) { front_end_.Speaker(hertz); }) {
  next_tick_at_ = front_end_.Now() + kTickMicros;
  clock_offset_ = config.clock_offset;
}

void Machine::Install(FarPtr address, Handler handler) {
  handlers_[address.Linear()] = std::move(handler);
  // An IRET in memory, so that a program dumping the code at a vector sees an instruction.
  if (memory_.Read8(address) == 0) memory_.Write8(address, 0xCF);
}

void Machine::Uninstall(FarPtr address) { handlers_.erase(address.Linear()); }

void Machine::Int(uint8_t number, Registers& regs) {
  Boundary();
  // Anything but the keyboard, DOS's idle call and the timer's user tick is work, and so the next
  // empty poll a first one; what resident programs do inside the idle call is not the waiting
  // program's work.
  if (idle_calls_running_ == 0 && number != kKeyboardVector && number != kDosIdleVector &&
      number != kUserTickVector) {
    empty_polls_ = 0;
  }
  FarPtr target = GetVector(number);
  auto found = handlers_.find(target.Linear());
  if (found == handlers_.end()) {
    char text[64];
    std::snprintf(text, sizeof text, "interrupt %02Xh: no code at %s", number, Hex(target).c_str());
    throw MachineFault(text);
  }
  InterruptFlagScope scope(interrupts_enabled_);
  // Copy: the handler may replace itself (a program unloading) while it runs.
  Handler handler = found->second;
  CountScope idle_call(idle_calls_running_, number == kDosIdleVector);
  handler(regs);
}

void Machine::Call(FarPtr address, Registers& regs) {
  auto found = handlers_.find(address.Linear());
  if (found == handlers_.end()) throw MachineFault("call to " + Hex(address) + ": no code there");
  Handler handler = found->second;
  handler(regs);
}

void Machine::Sti() {
  interrupts_enabled_ = true;
  TakeInterrupts();
}

uint8_t Machine::In(uint16_t port) {
  Boundary();
  switch (port) {
    case InterruptController::kCommandPort: return pic_.ReadCommand();
    case InterruptController::kMaskPort: return pic_.ReadMask();
    case kTimerChannel2: return speaker_.ReadChannel2();
    case kKeyboardData: return keyboard_.ReadData();
    case kSystemControl: return port61_;
    case kKeyboardStatus: return keyboard_.ReadStatus(pic_);
    default:
      if (video_.HandlesPort(port)) return video_.In(port);
      return 0xFF;
  }
}

void Machine::Out(uint16_t port, uint8_t value) {
  Boundary();
  switch (port) {
    case InterruptController::kCommandPort: pic_.WriteCommand(value); break;
    case InterruptController::kMaskPort: pic_.WriteMask(value); break;
    case kTimerChannel2: speaker_.WriteChannel2(value); break;
    case kTimerControl: speaker_.WriteControl(value); break;
    case kSystemControl:
      port61_ = value;
      speaker_.SetGate(value);
      break;
    default:
      if (video_.HandlesPort(port)) video_.Out(port, value);
      break;
  }
  // An end-of-interrupt may let a waiting request through.
  TakeInterrupts();
}

void Machine::WaitForInput() { Idle(WaitReason::kInput); }
void Machine::Halt() { Idle(WaitReason::kTime); }

void Machine::Idle(WaitReason reason) {
  // HLT ends with an interrupt, so it wakes for the tick; so does a poll after a look at the time,
  // and a first empty poll (a program may just be checking for a key, as before a flush ends).
  // Empty polls in a row with nothing else between them are a program waiting for input.
  const bool first_empty_poll = reason == WaitReason::kInput && empty_polls_++ == 0;
  const bool timed =
      reason == WaitReason::kTime || std::exchange(time_watched_, false) || first_empty_poll;
  if (reason == WaitReason::kInput) keyboard_.InputWaited();
  CollectInput(true);
  FeedDevices();
  uint64_t taken_before = interrupts_taken_;
  TakeInterrupts();
  if (reason == WaitReason::kInput && (keyboard_.pending() > 0 || !mouse_events_.empty())) return;
  if (reason == WaitReason::kInput) TellDiskWait(true);
  // HLT ends with the next interrupt taken; a keyboard poll just lets the host sleep once.
  while (interrupts_taken_ == taken_before) {
    // The front end has the picture as it stands; when to paint it is its own frame clock's
    // business, and its Wait wakes for that.
    HandOverFrame(true);
    // Ticks that only count need no wake-up: the count catches up from the clock when the PC
    // runs again.
    const bool ticks_wanted = timed || (!OnlyCounting() && !TicksCanWait());
    const uint64_t deadline = ticks_wanted ? next_tick_at_ : kNoDeadline;
    if (front_end_.Now() < deadline) front_end_.Wait(reason, deadline);
    if (!ticks_wanted) CountTicksSlept(front_end_.Now());
    Boundary();
    if (reason == WaitReason::kInput || !interrupts_enabled_) break;
  }
}

bool Machine::TakeMouseEvent(InputEvent& event) {
  if (mouse_events_.empty()) return false;
  event = mouse_events_.front();
  mouse_events_.pop_front();
  return true;
}

int64_t Machine::LocalSeconds() {
  NoteTimeWatched();
  return front_end_.LocalTimeAtStart() + static_cast<int64_t>(front_end_.Now() / 1000000) +
         clock_offset_;
}

void Machine::SetClockOffset(int64_t seconds) {
  clock_offset_ = seconds;
  if (offset_listener_) offset_listener_(seconds);
}

void Machine::Shutdown() { front_end_.Shutdown(Display()); }

void Machine::DiskMissing(char drive, bool held) { disk_wanted_ = DiskWant{drive, held}; }

void Machine::DiskWaitOver() {
  disk_wanted_.reset();
  TellDiskWait(false);
}

void Machine::DiskChanged(char drive) {
  if (disk_wanted_ && disk_wanted_->drive == drive) DiskWaitOver();
}

void Machine::TellDiskWait(bool waiting) {
  std::optional<char> drive = disk_wait_told_;
  if (!disk_wanted_) drive.reset();
  else if (waiting) drive = disk_wanted_->drive;
  if (drive == disk_wait_told_) return;
  disk_wait_told_ = drive;
  front_end_.WaitingForDisk(drive);
}

void Machine::Boundary() {
  ClockTicks(front_end_.Now());
  CollectInput(false);
  FeedDevices();
  HandOverFrame(false);
  TakeInterrupts();
}

bool Machine::TicksCanWait() {
  // Hooks on the timer act on what input started (a pop-up asked for, a button held down): long
  // after the last input, with no button down, a program that only polls waits for input alone.
  if (!tick_counter_.count || mouse_buttons_ != 0) return false;
  return front_end_.Now() - last_input_at_ >= kTicksAfterInputMicros;
}

void Machine::CountTicksSlept(uint64_t now) {
  // All but the last tick slept through go straight to the count; the hooks get the last one.
  if (now < next_tick_at_ + kTickMicros) return;
  const uint64_t slept = (now - next_tick_at_) / kTickMicros;
  next_tick_at_ += slept * kTickMicros;
  tick_counter_.count(slept);
}

void Machine::ClockTicks(uint64_t now) {
  if (now < next_tick_at_) return;
  if (OnlyCounting()) {
    // Every tick that passed counts, however long the host slept; a halt ends with them as it
    // would with their interrupt.
    const uint64_t ticks = (now - next_tick_at_) / kTickMicros + 1;
    next_tick_at_ += ticks * kTickMicros;
    ++interrupts_taken_;
    tick_counter_.count(ticks);
    return;
  }
  if (now - next_tick_at_ > kMaxTicksBehind * kTickMicros) next_tick_at_ = now;
  next_tick_at_ += kTickMicros;
  pic_.Request(kIrqTimer);
}

void Machine::CollectInput(bool force) {
  uint64_t now = front_end_.Now();
  if (force || now - last_input_poll_ >= kInputPollMicros) {
    last_input_poll_ = now;
    input_scratch_.clear();
    front_end_.Poll(input_scratch_);
    if (!input_scratch_.empty()) {
      empty_polls_ = 0;
      last_input_at_ = now;
    }
    for (const InputEvent& event : input_scratch_) {
      // A key pressed, or a button, is the user's answer to whatever the PC waited for.
      bool answer = false;
      switch (event.kind) {
        case InputEvent::Kind::kScanCode:
          keyboard_.Receive(event.scan_code);
          answer = event.scan_code < 0x80;
          break;
        case InputEvent::Kind::kMouse:
          mouse_events_.push_back(event);
          answer = (event.buttons & ~mouse_buttons_) != 0;
          mouse_buttons_ = event.buttons;
          break;
        case InputEvent::Kind::kPowerOff: powered_off_ = true; break;
      }
      if (answer && disk_wanted_ && !disk_wanted_->held) DiskWaitOver();
    }
  }
  if (powered_off_ && !power_off_held_) {
    powered_off_ = false;
    throw PowerOff{};
  }
}

void Machine::FeedDevices() {
  keyboard_.Feed(pic_);
  if (!mouse_events_.empty() && !pic_.IsRequested(kIrqMouse) && !pic_.IsInService(kIrqMouse)) {
    pic_.Request(kIrqMouse);
  }
}

void Machine::TakeInterrupts() {
  while (interrupts_enabled_) {
    int line = pic_.NextToServe();
    if (line < 0) return;
    pic_.Acknowledge(line);
    uint8_t vector = static_cast<uint8_t>(InterruptController::kVectorBase + line);
    FarPtr target = GetVector(vector);
    auto found = handlers_.find(target.Linear());
    if (found == handlers_.end()) {
      // Nothing listens on this line: the request is ended so that the line does not block.
      pic_.WriteCommand(static_cast<uint8_t>(0x60 | line));
      continue;
    }
    ++interrupts_taken_;
    Registers regs;
    InterruptFlagScope scope(interrupts_enabled_);
    Handler handler = found->second;
    handler(regs);
  }
}

void Machine::HandOverFrame(bool before_wait) {
  // The front end's frame clock says when a picture is wanted; the machine builds it only then,
  // and only when the monitor shows something new.
  if (!before_wait && !front_end_.FrameDue(front_end_.Now())) return;
  if (!video_.TakeChange(memory_)) return;
  front_end_.Present(Display());
}

}  // namespace pc
