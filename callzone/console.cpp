/*
 * Keeps the cursor and colours as plain fields and writes text cell by cell through the screen
 * writer, with the attribute worked out afresh for each cell. The hardware cursor is moved once
 * per printed text, after the last cell, and by each Locate.
 */
#include "callzone/console.h"

#include <algorithm>

#include "callzone/number_text.h"

namespace callzone {

uint8_t Console::attribute() const {
  // The background keeps three bits, as bit 7 of the attribute means blinking: blinking red (20)
  // on grey (7) gives F4h.
  uint8_t value = static_cast<uint8_t>(((background_ & 7) << 4) | (foreground_ & 15));
  if (foreground_ & kBlink) value |= 0x80;
  return value;
}

void Console::Locate(int row, int column) {
  row_ = row < 1 ? 1 : row > kRows ? kRows : row;
  column_ = column < 1 ? 1 : column > kColumns ? kColumns : column;
  PlaceHardwareCursor();
}

void Console::SetColour(int foreground, int background) {
  foreground_ = foreground;
  background_ = background;
}

void Console::PutCell(uint8_t character) {
  // Text that would run past the bottom row is dropped: the screen never scrolls.
  if (row_ > kRows) return;
  screen_.Fill(row_, column_, 1, character, attribute());
  if (++column_ > kColumns) {
    column_ = 1;
    ++row_;
  }
}

void Console::Print(std::string_view text) {
  for (char c : text) PutCell(static_cast<uint8_t>(c));
  // Text that fills or overruns the last cell leaves row_ at 26, which is no valid cursor row; the
  // cursor goes back to row 25, column 80.
  if (row_ > kRows) {
    row_ = kRows;
    column_ = kColumns;
  }
  PlaceHardwareCursor();
}

void Console::PrintLine(std::string_view text) {
  Print(text);
  // On row 25 Locate holds the row, so the cursor returns to column 1 of the same row. Text ending
  // exactly in column 80 has already moved down, so a row is skipped.
  Locate(row_ + 1, 1);
}

void Console::PrintCut(std::string_view text, int last_column) {
  int room = std::max(last_column - column_ + 1, 0);
  Print(text.substr(0, std::min(text.size(), static_cast<size_t>(room))));
}

void Console::PrintLineCut(std::string_view text, int last_column) {
  PrintCut(text, last_column);
  Locate(row_ + 1, 1);
}

void Console::Spaces(int count) {
  if (count > 0) Print(std::string(static_cast<size_t>(count), ' '));
}

void Console::PrintNumber(int16_t n) { Print(PrintNumberText(n)); }

void Console::ShowCursor(uint8_t first_line, uint8_t last_line) {
  cursor_first_ = first_line;
  cursor_last_ = last_line;
  ShowCursor();
}

void Console::ShowCursor() { screen_.SetCursorShape({cursor_first_, cursor_last_}); }

void Console::HideCursor() { screen_.HideCursor(); }

void Console::ClearScreen() {
  screen_.FillRect({1, 1, kRows, kColumns}, ' ', attribute());
  Locate(1, 1);
}

void Console::PlaceHardwareCursor() { screen_.SetCursor(row_, column_); }

}  // namespace callzone
