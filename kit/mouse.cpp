#include "kit/mouse.h"

#include "platform/bios/bios_calls.h"
#include "platform/dos/dos_calls.h"
#include "platform/machine/program_machine.h"

namespace kit {

namespace {
constexpr uint8_t kUserTickVector = 0x1C;
constexpr uint16_t kCodeBlockParagraphs = 2;  // two 16-byte slots: the event handler, the tick hook
constexpr uint16_t kEventSlot = 0x00;
constexpr uint16_t kTickSlot = 0x10;
constexpr int kPixelsPerCell = 8;
constexpr uint16_t kLeftButton = 0x01;
constexpr uint16_t kEventMask = pc::bios::kMouseMoved | pc::bios::kMouseLeftPressed |
                                pc::bios::kMouseLeftReleased | pc::bios::kMouseRightPressed |
                                pc::bios::kMouseRightReleased | pc::bios::kMouseMiddlePressed |
                                pc::bios::kMouseMiddleReleased;
}  // namespace

bool IsMouseCode(Key key) {
  return key.is_extended() && key.scan_code() >= 0xE7 && key.scan_code() <= 0xEF;
}

Mouse::Mouse(pc::dos::ProcessContext& context) : context_(context) {
  present_ = pc::bios::MouseReset(context_.machine).installed;
}

Mouse::~Mouse() {
  RemoveHandler();
  if (code_block_ != 0) pc::dos::Free(context_, code_block_);
}

void Mouse::Reset() {
  present_ = pc::bios::MouseReset(context_.machine).installed;
  shown_ = false;
}

void Mouse::InstallHandler() {
  if (!present_ || installed_) return;
  if (code_block_ == 0) {
    pc::dos::Result<uint16_t> block = pc::dos::Allocate(context_, kCodeBlockParagraphs);
    if (!block.ok()) return;
    code_block_ = block.value;
  }
  pc::ProgramMachine& machine = context_.machine;
  pc::FarPtr event_at{code_block_, kEventSlot};
  pc::FarPtr tick_at{code_block_, kTickSlot};
  machine.Install(event_at, [this](pc::Registers& regs) { OnEvent(regs); });
  tick_hook_.emplace(context_, kUserTickVector, tick_at,
                     [this](pc::Registers& regs) { OnTick(regs); });
  pc::bios::SetMouseHandler(machine, kEventMask, event_at);
  installed_ = true;
}

void Mouse::RemoveHandler() {
  if (!installed_) return;
  pc::ProgramMachine& machine = context_.machine;
  pc::bios::SetMouseHandler(machine, 0, {});
  pc::FarPtr event_at{code_block_, kEventSlot};
  machine.Uninstall(event_at);
  // Someone who hooked the tick after us chains to our address: then it stays as a link, and so
  // does the block that holds it; the next InstallHandler takes a new one.
  if (!tick_hook_->Remove()) code_block_ = 0;
  tick_hook_.reset();
  installed_ = false;
  count_ = 0;
}

void Mouse::Show() {
  if (!present_ || shown_) return;
  pc::bios::ShowPointer(context_.machine);
  shown_ = true;
}

void Mouse::Hide() {
  if (!present_ || !shown_) return;
  pc::bios::HidePointer(context_.machine);
  shown_ = false;
}

void Mouse::SetTextPointer(uint16_t screen_mask, uint16_t cursor_mask) {
  if (present_) pc::bios::SetTextPointer(context_.machine, screen_mask, cursor_mask);
}

std::optional<MouseEvent> Mouse::TakeEvent() {
  if (count_ == 0) return std::nullopt;
  MouseEvent event = queue_[head_];
  head_ = (head_ + 1) % kQueueSize;
  --count_;
  return event;
}

void Mouse::Queue(Key key) {
  // Held events stand for "still down here": a newer one replaces one not yet taken, so holding
  // the button never fills the queue and a release always finds room.
  if (key == mouse_code::kLeftHeld && count_ > 0) {
    MouseEvent& newest = queue_[(head_ + count_ - 1) % kQueueSize];
    if (newest.key == mouse_code::kLeftHeld) {
      newest = {key, cell_};
      return;
    }
  }
  if (count_ == kQueueSize) return;  // full: the event is lost, as with any small buffer
  queue_[(head_ + count_) % kQueueSize] = {key, cell_};
  ++count_;
}

void Mouse::OnEvent(const pc::Registers& regs) {
  cell_ = {regs.dx / kPixelsPerCell + 1, regs.cx / kPixelsPerCell + 1};
  buttons_ = regs.bx;
  uint16_t conditions = regs.ax;
  if (conditions & pc::bios::kMouseLeftPressed) Queue(mouse_code::kLeftPressed);
  if (conditions & pc::bios::kMouseRightPressed) Queue(mouse_code::kRightPressed);
  if (conditions & pc::bios::kMouseMiddlePressed) Queue(mouse_code::kMiddlePressed);
  bool pressed_now = conditions & pc::bios::kMouseLeftPressed;
  if (pressed_now) ticks_held_ = 0;
  if ((conditions & pc::bios::kMouseMoved) && (buttons_ & kLeftButton) && !pressed_now)
    Queue(mouse_code::kLeftHeld);
  if (conditions & pc::bios::kMouseLeftReleased) Queue(mouse_code::kLeftReleased);
  if (conditions & pc::bios::kMouseRightReleased) Queue(mouse_code::kRightReleased);
  if (conditions & pc::bios::kMouseMiddleReleased) Queue(mouse_code::kMiddleReleased);
}

void Mouse::OnTick(pc::Registers& regs) {
  // As a key repeats: a click of a tick or two is one press, and a button held longer repeats
  // from the first delay on, each tick.
  if ((buttons_ & kLeftButton) && ++ticks_held_ > kFirstRepeatTicks) Queue(mouse_code::kLeftHeld);
  tick_hook_->Chain(regs);
}

}  // namespace kit
