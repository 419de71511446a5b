#include "issue/menu_input.h"

#include "platform/bios/bios_calls.h"
#include "platform/machine/machine.h"

namespace issue {

namespace {

constexpr uint8_t kMouseVector = 0x33;
constexpr uint16_t kButtonPressData = 0x0005;
constexpr int kPixelsPerCell = 8;

// Presses of the left button since the last look, and where the last one was (int 33h 05h).
struct Presses {
  int count = 0;
  int x = 0, y = 0;
};
Presses LeftPresses(pc::Machine& machine) {
  pc::Registers regs;
  regs.ax = kButtonPressData;
  regs.bx = 0;
  machine.Int(kMouseVector, regs);
  return {regs.bx, regs.cx, regs.dx};
}

}  // namespace

void MenuInput::Reset() {
  mouse_ = pc::bios::MouseReset(machine_).installed;
  pointer_shown_ = false;
  if (mouse_) LeftPresses(machine_);  // forget presses made before the menu was on screen
  ShowPointer();
}

void MenuInput::HidePointer() {
  if (!mouse_ || !pointer_shown_) return;
  pc::bios::HidePointer(machine_);
  pointer_shown_ = false;
}

void MenuInput::ShowPointer() {
  if (!mouse_ || pointer_shown_) return;
  pc::bios::ShowPointer(machine_);
  pointer_shown_ = true;
}

MenuEvent MenuInput::Wait() {
  for (;;) {
    if (pc::bios::PeekKey(machine_)) return {MenuEvent::Kind::kKey, pc::bios::ReadKey(machine_)};
    if (mouse_) {
      Presses presses = LeftPresses(machine_);
      if (presses.count > 0) {
        return {MenuEvent::Kind::kClick, 0, presses.y / kPixelsPerCell + 1, presses.x / kPixelsPerCell + 1};
      }
    }
  }
}

}  // namespace issue
