/*
 * Translates the terminal's cells into character and attribute pairs and stores them in text-mode
 * video memory. PaintScreen reads mode, page, width and blinking from the BIOS data area on each
 * call, so it follows whatever text mode is set at that time. PcCellFor and AttributeFor do the
 * translation for one cell and leave the machine untouched. Cells are rewritten only after a
 * terminal change, while the cursor is compared with the BIOS's record on each call.
 */
#include "platform/command/screen_painter.h"

#include <algorithm>

#include "platform/bios/bios_calls.h"
#include "platform/bios/bios_data_area.h"
#include "platform/command/colour_map.h"
#include "platform/command/glyph_map.h"
#include "platform/knowledge/video_memory.h"
#include "platform/machine/machine.h"

namespace pc::command {
namespace {

constexpr uint8_t kMonochromeMode = 7;
constexpr uint8_t kModeControlBlink = 0x20;
constexpr uint8_t kCursorHidden = 0x20;  // bit 5 of the first scan line switches the cursor off

struct PcColour {
  uint8_t value;
  bool is_default;
};

// Default colours become 7 on 0, the PC's usual grey on black. The first 16 indexed colours map
// number to number; higher indexes and direct colours go through RGB to the nearest PC colour.
PcColour ColourFor(VTermColor colour, const TerminalEmulator& terminal, bool foreground) {
  bool is_default =
      foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour);
  if (is_default) return {static_cast<uint8_t>(foreground ? 7 : 0), true};
  if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16) {
    return {PcColourForAnsi(colour.indexed.idx), false};
  }
  terminal.ToRgb(colour);
  return {NearestPcColour(colour.rgb.red, colour.rgb.green, colour.rgb.blue), false};
}

// Reverse wins over underline, since one attribute byte cannot show both. Bold underlined text
// gives 01h | 08h = 09h, bold reversed text 78h.
uint8_t MonochromeAttribute(const VTermScreenCell& cell, bool blink_enabled) {
  uint8_t attribute = cell.attrs.reverse ? 0x70 : (cell.attrs.underline ? 0x01 : 0x07);
  if (cell.attrs.bold) attribute |= 0x08;
  if (cell.attrs.blink && blink_enabled) attribute |= 0x80;
  return attribute;
}

}  // namespace

uint8_t AttributeFor(const VTermScreenCell& cell, const TerminalEmulator& terminal, bool monochrome,
                     bool blink_enabled) {
  if (monochrome) return MonochromeAttribute(cell, blink_enabled);
  PcColour foreground = ColourFor(cell.fg, terminal, true);
  PcColour background = ColourFor(cell.bg, terminal, false);
  // Bold is drawn bright, as the PC's terminals of the time drew it.
  if (cell.attrs.bold && foreground.value < 8) foreground.value |= 0x08;
  // Swapping after the bold step moves the brightness to the background: bold reversed default
  // text has foreground 0 on background 0Fh, which ends as F0h, or as 70h when blinking is
  // enabled.
  if (cell.attrs.reverse) std::swap(foreground, background);
  uint8_t back = background.value;
  // With blinking enabled the top bit means blink, so the background keeps three bits; left in, a
  // bright background would make the text blink.
  if (blink_enabled) {
    back = static_cast<uint8_t>((back & 0x07) | (cell.attrs.blink ? 0x08 : 0));
  }
  return static_cast<uint8_t>((back << 4) | foreground.value);
}

Cell PcCellFor(const VTermScreenCell& cell, const TerminalEmulator& terminal, bool monochrome,
               bool blink_enabled) {
  // Only the first code point picks the glyph; combining marks after it are not shown.
  return {GlyphFor(cell.chars[0]), AttributeFor(cell, terminal, monochrome, blink_enabled)};
}

void PaintScreen(Machine& machine, TerminalEmulator& terminal) {
  Memory& memory = machine.memory();
  uint8_t mode = memory.Read8(bda::At(bda::kVideoMode));
  bool monochrome = mode == kMonochromeMode;
  bool blink_enabled = memory.Read8(bda::At(bda::kModeControl)) & kModeControlBlink;
  int page = memory.Read8(bda::At(bda::kActivePage));
  // The narrower of screen and terminal sets how many columns are painted, so a row never runs on
  // into the next.
  int columns = std::min<int>(memory.Read16(bda::At(bda::kColumns)), terminal.columns());

  if (terminal.changed()) {
    terminal.ClearChanged();
    FarPtr page_start{video::TextSegment(monochrome), memory.Read16(bda::At(bda::kPageOffset))};
    // The stride comes from the screen's full width and not from the clipped column count. At 80
    // columns it is 160 bytes, so row 1, column 2 lies at offset 164.
    uint16_t stride = memory.Read16(bda::At(bda::kColumns)) * 2;
    for (int row = 0; row < terminal.rows(); ++row) {
      for (int column = 0; column < columns; ++column) {
        Cell cell = PcCellFor(terminal.CellAt(row, column), terminal, monochrome, blink_enabled);
        // The character goes in the low byte and the attribute in the high one: "A" in grey on
        // black is written as 0741h.
        memory.Write16(page_start + static_cast<uint16_t>(row * stride + column * 2),
                       static_cast<uint16_t>(cell.attribute << 8 | cell.character));
      }
    }
  }

  VTermPos cursor = terminal.cursor();
  // The BIOS keeps one word for each page, row in the high byte and column in the low: row 2,
  // column 5 is 0205h.
  uint16_t position =
      memory.Read16(bda::At(static_cast<uint16_t>(bda::kCursorPositions + page * 2)));
  if (position != static_cast<uint16_t>(cursor.row << 8 | cursor.col)) {
    bios::SetCursor(machine, {cursor.row, cursor.col}, page);
  }
  uint8_t bottom = monochrome ? 0x0C : 0x07;
  // The high byte is the first scan line and the low byte the last. A block is 0007h in colour and
  // 000Ch in monochrome, an underline 0607h or 0B0Ch, and hidden is 2000h.
  uint16_t shape = !terminal.cursor_visible() ? uint16_t{kCursorHidden << 8}
                   : terminal.cursor_block()  ? bottom
                                              : static_cast<uint16_t>((bottom - 1) << 8 | bottom);
  if (memory.Read16(bda::At(bda::kCursorShape)) != shape) {
    bios::SetCursorShape(machine, static_cast<uint8_t>(shape >> 8), static_cast<uint8_t>(shape));
  }
}

}  // namespace pc::command
