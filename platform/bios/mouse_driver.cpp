// int 33h: the mouse driver, and its IRQ 4 handler that takes the mouse's events from the machine.
// Positions are kept as text cells and reported in the driver's virtual pixels (8 per cell). The
// text pointer is drawn in software: the cell under it becomes (cell AND screen mask) XOR cursor
// mask, and the cell is put back when the pointer moves or is hidden. It is drawn only once the
// user has used the mouse (moved it or pressed a button), where the mouse then is.

#include <algorithm>

#include "platform/bios/bios.h"
#include "platform/bios/bios_calls.h"
#include "platform/bios/bios_data_area.h"
#include "platform/knowledge/ports.h"

namespace pc {

namespace {
using port::kEndOfInterrupt;
using port::kPicCommand;
constexpr int kPixelsPerCell = 8;
constexpr uint16_t kDriverInstalled = 0xFFFF;
constexpr uint16_t kButtonCount = 2;

constexpr std::array<uint16_t, 3> kPressedBits{bios::kMouseLeftPressed, bios::kMouseRightPressed,
                                               bios::kMouseMiddlePressed};
constexpr std::array<uint16_t, 3> kReleasedBits{bios::kMouseLeftReleased, bios::kMouseRightReleased,
                                                bios::kMouseMiddleReleased};

bool IsTextMode(uint8_t mode) { return mode <= 3 || mode == 7; }
}  // namespace

void Bios::MouseService(Registers& regs) {
  MouseDriver& mouse = mouse_;
  switch (regs.ax) {
    case 0x00:  // reset driver and read status
    case 0x21:  // software reset
      ResetMouse();
      regs.ax = kDriverInstalled;
      regs.bx = kButtonCount;
      break;
    case 0x01:  // show pointer
      if (mouse.hide_count > 0 && --mouse.hide_count == 0) DrawPointer();
      break;
    case 0x02:  // hide pointer
      if (mouse.hide_count == 0) ErasePointer();
      ++mouse.hide_count;
      break;
    case 0x03:  // position and buttons
      regs.bx = mouse.buttons;
      regs.cx = static_cast<uint16_t>(mouse.column * kPixelsPerCell);
      regs.dx = static_cast<uint16_t>(mouse.row * kPixelsPerCell);
      break;
    case 0x04: {  // set position
      ErasePointer();
      int x = std::clamp<int>(static_cast<int16_t>(regs.cx), mouse.min_x, mouse.max_x);
      int y = std::clamp<int>(static_cast<int16_t>(regs.dx), mouse.min_y, mouse.max_y);
      mouse.column = x / kPixelsPerCell;
      mouse.row = y / kPixelsPerCell;
      DrawPointer();
      break;
    }
    case 0x05:    // button press data
    case 0x06: {  // button release data
      int button = std::min<int>(regs.bx, 2);
      bool presses = regs.ax == 0x05;
      regs.ax = mouse.buttons;
      regs.bx = presses ? mouse.presses[button] : mouse.releases[button];
      regs.cx = presses ? mouse.press_x[button] : mouse.release_x[button];
      regs.dx = presses ? mouse.press_y[button] : mouse.release_y[button];
      (presses ? mouse.presses : mouse.releases)[button] = 0;
      break;
    }
    case 0x07:    // horizontal range
    case 0x08: {  // vertical range
      int low = std::min<int16_t>(static_cast<int16_t>(regs.cx), static_cast<int16_t>(regs.dx));
      int high = std::max<int16_t>(static_cast<int16_t>(regs.cx), static_cast<int16_t>(regs.dx));
      ErasePointer();
      if (regs.ax == 0x07) {
        mouse.min_x = low;
        mouse.max_x = high;
        mouse.column = std::clamp(mouse.column * kPixelsPerCell, low, high) / kPixelsPerCell;
      } else {
        mouse.min_y = low;
        mouse.max_y = high;
        mouse.row = std::clamp(mouse.row * kPixelsPerCell, low, high) / kPixelsPerCell;
      }
      DrawPointer();
      break;
    }
    case 0x0A:  // text pointer
      if (regs.bx == 0) {
        ErasePointer();
        mouse.screen_mask = regs.cx;
        mouse.cursor_mask = regs.dx;
        DrawPointer();
      }
      break;
    case 0x0C:  // event handler
      mouse.event_mask = regs.cx;
      mouse.event_handler = {regs.es, regs.dx};
      break;
    case 0x14: {  // swap event handlers
      uint16_t old_mask = mouse.event_mask;
      FarPtr old_handler = mouse.event_handler;
      mouse.event_mask = regs.cx;
      mouse.event_handler = {regs.es, regs.dx};
      regs.cx = old_mask;
      regs.es = old_handler.segment;
      regs.dx = old_handler.offset;
      break;
    }
    default: break;
  }
}

void Bios::MouseInterrupt(Registers&) {
  MouseDriver& mouse = mouse_;
  InputEvent event;
  while (machine_.TakeMouseEvent(event)) {
    int last_row = ReadBda8(bda::kRowsMinusOne);
    int last_column = ReadBda16(bda::kColumns) - 1;
    int column = std::clamp<int>(event.cell.column, mouse.min_x / kPixelsPerCell,
                                 std::min(mouse.max_x / kPixelsPerCell, last_column));
    int row = std::clamp<int>(event.cell.row, mouse.min_y / kPixelsPerCell,
                              std::min(mouse.max_y / kPixelsPerCell, last_row));
    uint16_t conditions = 0;
    if (column != mouse.column || row != mouse.row) {
      conditions |= bios::kMouseMoved;
      ErasePointer();
      mouse.column = column;
      mouse.row = row;
    }
    mouse_used_ = true;
    DrawPointer();
    uint16_t x = static_cast<uint16_t>(column * kPixelsPerCell);
    uint16_t y = static_cast<uint16_t>(row * kPixelsPerCell);
    uint8_t buttons = event.buttons & 7;
    for (int button = 0; button < 3; ++button) {
      bool was = mouse.buttons & (1 << button), is = buttons & (1 << button);
      if (is && !was) {
        conditions |= kPressedBits[button];
        ++mouse.presses[button];
        mouse.press_x[button] = x;
        mouse.press_y[button] = y;
      } else if (was && !is) {
        conditions |= kReleasedBits[button];
        ++mouse.releases[button];
        mouse.release_x[button] = x;
        mouse.release_y[button] = y;
      }
    }
    mouse.buttons = buttons;
    uint16_t wanted = conditions & mouse.event_mask;
    if (wanted != 0 && !mouse.event_handler.IsNull()) {
      Registers regs;
      regs.ax = wanted;
      regs.bx = buttons;
      regs.cx = x;
      regs.dx = y;
      machine_.Call(mouse.event_handler, regs);
    }
  }
  machine_.Cli();
  machine_.Out(kPicCommand, kEndOfInterrupt);
}

void Bios::ResetMouse() {
  ErasePointer();
  mouse_ = MouseDriver{};
  int rows = ReadBda8(bda::kRowsMinusOne) + 1;
  int columns = ReadBda16(bda::kColumns);
  mouse_.column = columns / 2;
  mouse_.row = rows / 2;
  mouse_.max_x = columns * kPixelsPerCell - 1;
  mouse_.max_y = rows * kPixelsPerCell - 1;
}

void Bios::DrawPointer() {
  MouseDriver& mouse = mouse_;
  if (!mouse_used_ || mouse.hide_count != 0 || mouse.pointer_drawn) return;
  if (!IsTextMode(ReadBda8(bda::kVideoMode))) return;
  Memory& memory = machine_.memory();
  mouse.drawn_at = CellAddress(ReadBda8(bda::kActivePage) & 7, static_cast<uint8_t>(mouse.row),
                               static_cast<uint8_t>(mouse.column));
  mouse.saved_cell = memory.Read16(mouse.drawn_at);
  mouse.drawn_cell =
      static_cast<uint16_t>((mouse.saved_cell & mouse.screen_mask) ^ mouse.cursor_mask);
  memory.Write16(mouse.drawn_at, mouse.drawn_cell);
  mouse.pointer_drawn = true;
}

void Bios::ErasePointer() {
  MouseDriver& mouse = mouse_;
  if (!mouse.pointer_drawn) return;
  Memory& memory = machine_.memory();
  // A program that wrote over the pointer owns that cell now; putting the old cell back would
  // undo its write.
  if (memory.Read16(mouse.drawn_at) == mouse.drawn_cell)
    memory.Write16(mouse.drawn_at, mouse.saved_cell);
  mouse.pointer_drawn = false;
}

}  // namespace pc
