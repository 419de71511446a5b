#include "platform/machine/machine.h"

#include <cstdio>

#include "platform/knowledge/ports.h"

namespace pc {

namespace {
using port::kTimerChannel2;
using port::kTimerControl;
using port::kKeyboardData;
using port::kSystemControl;
using port::kKeyboardStatus;
constexpr uint64_t kInputPollMicros = 1000;    // the host's input is looked at once a millisecond
constexpr uint64_t kMaxTicksBehind = 18 * 5;   // after a long stall, ticks are not all caught up

// Restores the interrupt flag when a handler is left, also when a terminating program unwinds it.
class InterruptFlagScope {
 public:
  explicit InterruptFlagScope(bool& flag) : flag_(flag), saved_(flag) { flag_ = false; }
  ~InterruptFlagScope() { flag_ = saved_; }

 private:
  bool& flag_;
  bool saved_;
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
  if (reason == WaitReason::kInput) keyboard_.InputWaited();
  CollectInput(true);
  FeedDevices();
  uint64_t taken_before = interrupts_taken_;
  TakeInterrupts();
  if (reason == WaitReason::kInput && (keyboard_.pending() > 0 || !mouse_events_.empty())) return;
  // HLT ends with the next interrupt taken; a keyboard poll just lets the host sleep once.
  while (interrupts_taken_ == taken_before) {
    uint64_t deadline = next_tick_at_;
    // The front end has the picture as it stands; when to paint it is its own frame clock's
    // business, and its Wait wakes for that.
    front_end_.Present(Display());
    uint64_t now = front_end_.Now();
    if (now < deadline) front_end_.Wait(reason, deadline);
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
  return front_end_.LocalTimeAtStart() + static_cast<int64_t>(front_end_.Now() / 1000000) +
         clock_offset_;
}

void Machine::SetClockOffset(int64_t seconds) {
  clock_offset_ = seconds;
  if (offset_listener_) offset_listener_(seconds);
}

void Machine::Shutdown() { front_end_.Shutdown(Display()); }

void Machine::Boundary() {
  uint64_t now = front_end_.Now();
  if (now >= next_tick_at_) {
    if (now - next_tick_at_ > kMaxTicksBehind * kTickMicros) next_tick_at_ = now;
    next_tick_at_ += kTickMicros;
    pic_.Request(kIrqTimer);
  }
  CollectInput(false);
  FeedDevices();
  MaybePresent();
  TakeInterrupts();
}

void Machine::CollectInput(bool force) {
  uint64_t now = front_end_.Now();
  if (!force && now - last_input_poll_ < kInputPollMicros) return;
  last_input_poll_ = now;
  input_scratch_.clear();
  front_end_.Poll(input_scratch_);
  for (const InputEvent& event : input_scratch_) {
    switch (event.kind) {
      case InputEvent::Kind::kScanCode: keyboard_.Receive(event.scan_code); break;
      case InputEvent::Kind::kMouse: mouse_events_.push_back(event); break;
      case InputEvent::Kind::kPowerOff: powered_off_ = true; break;
    }
  }
  if (powered_off_) {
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

void Machine::MaybePresent() {
  // The front end's frame clock says when a picture is wanted; the machine only builds it then.
  if (front_end_.FrameDue(front_end_.Now())) front_end_.Present(Display());
}

}  // namespace pc
