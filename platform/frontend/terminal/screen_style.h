#pragma once
// How one PC text cell looks in a terminal: its glyph and its SGR colours and attributes, for a
// colour adapter (16 colours, blink or bright background) or a monochrome one (normal, bright,
// reverse, underline, invisible).

#include <cstdint>
#include <string>

#include "platform/machine/display.h"

namespace pc::terminal {

struct CellStyle {
  uint8_t foreground =
      7;  // PC colour numbers 0..15 (bit 0 blue, bit 1 green, bit 2 red, bit 3 bright)
  uint8_t background = 0;
  bool blink = false;
  bool underline = false;
  bool operator==(const CellStyle&) const = default;
};

struct StyledCell {
  char32_t glyph = ' ';  // what to print: a Unicode code point (ASCII only when so asked)
  CellStyle style;
  bool operator==(const StyledCell&) const = default;
};

struct StyleOptions {
  bool ascii_only = false;     // no UTF-8: stand-ins from Cp437ToAscii
  bool vga_truecolor = false;  // exact VGA colours by 24-bit SGR instead of the terminal's own 16
};

StyledCell StyleCell(const Cell& cell, const DisplayView& view, const StyleOptions& options);

// True when the cell shows nothing: a blank glyph on black.
bool IsBlankCell(const StyledCell& cell);

// Appends an SGR sequence that sets exactly this style (it starts from a reset).
void AppendSgr(std::string& out, const CellStyle& style, bool vga_truecolor);

// Appends the glyph as UTF-8 (or as its ASCII byte).
void AppendGlyph(std::string& out, char32_t glyph);

}  // namespace pc::terminal
