#pragma once
// Everything the notepad shows goes through these primitives: characters and attributes stored
// straight into text video memory by the kit's screen writer (waiting for the horizontal retrace
// on a colour adapter), the BIOS video service only for the cursor, scrolling and the video mode.

#include <cstdint>
#include <span>
#include <string_view>

#include "kit/screen_writer.h"
#include "platform/knowledge/video_memory.h"
#include "platform/machine/program_machine.h"
#include "quickjot/colour_set.h"

namespace quickjot {

struct DisplaySetup {
  uint16_t videoSegment = pc::video::kColourSegment;
  uint8_t retraceWait = 1;
  uint8_t page = 0;
  uint8_t cursorStart = 6;
  uint8_t cursorEnd = 7;
};

struct CursorPosition {
  int row = 0;  // 0-based
  int column = 0;
};

class Screen {
 public:
  // Key names are picked out in the colour set's reverse attribute.
  Screen(pc::ProgramMachine& machine, const ColourSet& colours)
      : machine_(machine), writer_(machine), colours_(colours) {}

  const DisplaySetup& setup() const { return setup_; }

  bool IsColourDisplay();
  void DetectDisplay();
  // Mode and page, from the BIOS.
  std::pair<uint8_t, uint8_t> GetVideoMode();

  // Columns and rows are 1-based.
  void PrintAt(std::string_view text, int column, int row, uint8_t attribute);
  void PrintSpan(std::string_view text, int start, int count, int column, int row,
                 uint8_t attribute);
  void PrintAtCursor(std::string_view text, uint8_t attribute);
  void SetAttributes(int column, int row, int count, uint8_t attribute);
  void FillRect(uint8_t character, int column, int row, int width, int height, uint8_t attribute);
  void ClearRect(int top_row, int left_column, int bottom_row, int right_column, int foreground,
                 int background);
  void DrawBox(char h_style, char v_style, int column, int row, int width, int height,
               uint8_t attribute);
  // The buffer holds width x height cells, character then attribute, row after row.
  void SaveRect(std::span<uint8_t> buffer, int column, int row, int width, int height);
  void RestoreRect(std::span<const uint8_t> buffer, int column, int row, int width, int height);
  void ScrollRect(char direction, int column, int row, int width, int height, int lines,
                  uint8_t attribute);

  void GotoXY(int column, int row);
  CursorPosition GetCursor();
  void CursorLeft(int n);
  void CursorRight(int n);
  void HideCursor();
  void RestoreCursorShape();
  void SetModeCursor(bool insert);
  void UnderlineCursor();

  void CentreText(int row, int left, int right, std::string_view text, int foreground,
                  int background);
  void CentreKeyLine(int row, int left, int right, int key_length, std::string_view text,
                     int foreground, int background);
  void KeyedText(int row, int column, int key_length, std::string_view text, int foreground,
                 int background);

 private:
  static constexpr int kLastCellOffset = 3998;

  // Writes at byte offsets in the video segment, running on from cell to cell.
  kit::CursorPlace CellOf(uint32_t offset) const;
  void WriteAt(uint32_t offset, std::string_view text, uint8_t attribute);
  void WriteCell(uint32_t offset, uint8_t character, uint8_t attribute);
  void PlaceCursorAfter(uint32_t offset);
  // Offsets are 16-bit, as in the video segment: a column computed past the end wraps round.
  static uint32_t OffsetOf(int column, int row) {
    return static_cast<uint16_t>((row - 1) * 160 + (column - 1) * 2);
  }
  int CentreColumn(int left, int right, size_t length) const;

  pc::ProgramMachine& machine_;
  kit::ScreenWriter writer_;
  const ColourSet& colours_;
  DisplaySetup setup_;
  bool colour_ = true;
};

}  // namespace quickjot
