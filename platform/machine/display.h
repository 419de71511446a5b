#pragma once
// What the video adapter shows right now: the visible text page and the hardware cursor, read from
// video memory and the CRT controller's registers exactly as the monitor would see them. Rows and
// columns count from 0, as the hardware's do.

#include <array>
#include <cstdint>

#include "platform/knowledge/screen_point.h"

namespace pc {

struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape : uint8_t { kUnderline, kBlock };

struct DisplayView {
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  std::array<Cell, kColumns * kRows> cells{};  // row after row
  bool text_mode = true;                       // false in a graphics mode: cells then mean nothing
  bool monochrome = false;    // a monochrome adapter (MDA): attributes are mono attributes
  bool blink_enabled = true;  // attribute bit 7 blinks; when false it selects a bright background
  bool cursor_visible = true;
  Point cursor{};
  CursorShape cursor_shape = CursorShape::kUnderline;

  const Cell& At(int row, int column) const { return cells[row * kColumns + column]; }
  Cell& At(int row, int column) { return cells[row * kColumns + column]; }
};

}  // namespace pc
