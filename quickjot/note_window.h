#pragma once
// Where the note window stands on the screen (1-based columns and rows) and which note line its
// first text row shows.

#include <cstdint>

namespace quickjot {

struct NoteWindow {
  int16_t top = 8;
  int16_t left = 5;
  int16_t bottom = 23;
  int16_t right = 79;
  int16_t textWidth = 73;   // right - left - 1
  int16_t textHeight = 14;  // bottom - top - 1
  int16_t firstLine = 0;

  void ComputeTextArea() {
    textWidth = static_cast<int16_t>(right - left - 1);
    textHeight = static_cast<int16_t>(bottom - top - 1);
  }
  int FrameWidth() const { return textWidth + 2; }
  int FrameHeight() const { return textHeight + 2; }
};

}  // namespace quickjot
