#pragma once
// The program's text console: a cursor position and a colour pair, with output written straight
// into video memory through the kit's screen writer (where the stored images go too) and the
// hardware cursor placed with the BIOS. Rows 1 to 25 and columns 1 to 80; the window is the whole
// screen and nothing ever scrolls it.

#include <cstdint>
#include <string_view>

#include "kit/screen_writer.h"

namespace callzone {

// The 16 text colours; foregrounds 16 to 31 are the blinking forms of 0 to 15.
enum Colour : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kGrey = 7,
  kDarkGrey = 8,
  kBrightBlue = 9,
  kBrightGreen = 10,
  kBrightCyan = 11,
  kBrightRed = 12,
  kBrightMagenta = 13,
  kYellow = 14,
  kBrightWhite = 15,
  kBlink = 16,
};

class Console {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  explicit Console(pc::ProgramMachine& machine) : screen_(machine) {}

  // B800h, or B000h on a monochrome adapter.
  uint16_t video_segment() const { return screen_.segment(); }

  void Locate(int row, int column);
  void LocateRow(int row) { Locate(row, column_); }
  void LocateColumn(int column) { Locate(row_, column); }
  void SetColour(int foreground, int background);
  void SetForeground(int foreground) { foreground_ = foreground; }
  void SetBackground(int background) { background_ = background; }

  // Writes at the cursor and moves it on; past column 80 the text goes on at the next row.
  void Print(std::string_view text);
  // Print, then column 1 of the next row.
  void PrintLine(std::string_view text);
  // Print and PrintLine of only what fits on the row up to `last_column`.
  void PrintCut(std::string_view text, int last_column);
  void PrintLineCut(std::string_view text, int last_column);
  void Spaces(int count);
  void PrintNumber(int16_t n);

  void ShowCursor(uint8_t first_line, uint8_t last_line);
  void ShowCursor();  // with the shape last shown
  void HideCursor();
  // Blanks the screen in the current colours; the cursor goes to row 1, column 1.
  void ClearScreen();

  int row() const { return row_; }
  int column() const { return column_; }
  uint8_t attribute() const;
  uint8_t AttributeAt(int row, int column) const { return screen_.Read(row, column).attribute; }

 private:
  void PutCell(uint8_t character);
  void PlaceHardwareCursor();

  kit::ScreenWriter screen_;
  int row_ = 1;
  int column_ = 1;
  int foreground_ = kGrey;
  int background_ = kBlack;
  uint8_t cursor_first_ = 6;
  uint8_t cursor_last_ = 7;
};

}  // namespace callzone
