/*
 * Compares the mouse driver's state with what the last poll left in the object and sends the
 * differences to the child's terminal, so it has to be called repeatedly to notice moves and
 * clicks.
 */
#include "platform/command/mouse_forwarder.h"

#include "platform/bios/bios_calls.h"
#include "platform/bios/bios_data_area.h"
#include "platform/machine/machine.h"

namespace pc::command {
namespace {

constexpr int kPixelsPerCell = 8;

VTermModifier HeldModifiers(Machine& machine) {
  uint8_t flags = machine.memory().Read8(bda::At(bda::kShiftFlags));
  int modifiers = VTERM_MOD_NONE;
  if (flags & (bda::kShiftLeft | bda::kShiftRight)) modifiers |= VTERM_MOD_SHIFT;
  if (flags & bda::kShiftCtrl) modifiers |= VTERM_MOD_CTRL;
  if (flags & bda::kShiftAlt) modifiers |= VTERM_MOD_ALT;
  return static_cast<VTermModifier>(modifiers);
}

}  // namespace

void MouseForwarder::Poll(Machine& machine, TerminalEmulator& terminal) {
  if (!terminal.mouse_reporting()) return;
  bios::MouseStatus status = bios::MouseState(machine);
  // The driver's units are divided by 8 to give cells: x = 100 is column 12.
  int row = status.y / kPixelsPerCell;
  int column = status.x / kPixelsPerCell;
  VTermModifier modifiers = HeldModifiers(machine);
  // The move goes first, so that a press found in the same poll is reported at the new cell.
  if (row != row_ || column != column_) {
    row_ = row;
    column_ = column;
    terminal.MouseMove(row, column, modifiers);
  }
  // Driver bit 0 is the left button, 1 the right, 2 the middle; a terminal counts 1 left,
  // 2 middle, 3 right.
  static constexpr int kTerminalButton[] = {1, 3, 2};
  for (int bit = 0; bit < 3; ++bit) {
    bool was = buttons_ & (1 << bit);
    bool is = status.buttons & (1 << bit);
    // A right press turns bit 1 from 0 to 1 and goes out as button 3.
    if (was != is) terminal.MouseButton(kTerminalButton[bit], is, modifiers);
  }
  buttons_ = status.buttons;
}

}  // namespace pc::command
