#pragma once
// Fast text output: characters and attributes stored straight into the active page of video memory,
// rows 1 to 25 and columns 1 to 80 from the top left. The cursor is placed and shaped through the
// BIOS (int 10h). On a colour adapter a program may ask for each cell to wait for the horizontal
// retrace, as adapters that show snow need.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/knowledge/screen_point.h"
#include "platform/knowledge/video_memory.h"
#include "platform/machine/display.h"
#include "platform/machine/program_machine.h"

namespace kit {

// An attribute for colour screens and one for monochrome and black-and-white modes (0, 2 and 7).
struct ColourPair {
  uint8_t colour = 0x07;
  uint8_t mono = 0x07;
};

// Rows and columns 1-based, both corners inside.
struct Rect {
  int top = 1;
  int left = 1;
  int bottom = 25;
  int right = 80;

  int height() const { return bottom - top + 1; }
  int width() const { return right - left + 1; }
  bool Contains(pc::Point cell) const {
    return cell.row >= top && cell.row <= bottom && cell.column >= left && cell.column <= right;
  }
  bool operator==(const Rect&) const = default;
};

// The eight characters of a frame. A glyph of kNoGlyph is not drawn: the cell keeps what it shows.
struct FrameGlyphs {
  uint8_t top_left, top, top_right, left, right, bottom_left, bottom, bottom_right;
};
inline constexpr uint8_t kNoGlyph = 0xFF;
inline constexpr FrameGlyphs kSingleFrame{0xDA, 0xC4, 0xBF, 0xB3, 0xB3, 0xC0, 0xC4, 0xD9};
inline constexpr FrameGlyphs kDoubleFrame{0xC9, 0xCD, 0xBB, 0xBA, 0xBA, 0xC8, 0xCD, 0xBC};
// Double lines across, single down the sides; and the other way round.
inline constexpr FrameGlyphs kDoubleAcrossFrame{0xD5, 0xCD, 0xB8, 0xB3, 0xB3, 0xD4, 0xCD, 0xBE};
inline constexpr FrameGlyphs kDoubleDownFrame{0xD6, 0xC4, 0xB7, 0xBA, 0xBA, 0xD3, 0xC4, 0xBD};
inline constexpr FrameGlyphs kBlankFrame{kNoGlyph, kNoGlyph, kNoGlyph, kNoGlyph,
                                         kNoGlyph, kNoGlyph, kNoGlyph, kNoGlyph};

// `count` copies of a character ("" for a count below 1).
std::string Repeat(uint8_t character, int count);
// The text in a field of `width` blanks, starting (width - length) div 2 from the left; a text
// longer than the field is cut to it.
std::string Centred(std::string_view text, int width);
// Where a text of `length` starts when it is centred on its own in a field of `width` from
// `column`: (width - length) div 2 further on, rounded down, so that a text longer than the field
// runs out on both sides, one column more on the left.
int CentredColumn(int column, int width, int length);

struct CursorLines {
  uint8_t first = 6;
  uint8_t last = 7;
};

class ScreenWriter {
 public:
  // Takes the video mode as it is now; call Refresh after a program changes it.
  explicit ScreenWriter(pc::ProgramMachine& machine);

  void Refresh();
  // Sets a video mode through the BIOS (the screen is cleared) and refreshes.
  void SetVideoMode(uint8_t mode);

  uint16_t segment() const { return segment_; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // The video mode is a monochrome or black-and-white one (0, 2, 7); asked afresh each time, as a
  // program chooses its colours each time it uses one.
  bool monochrome() const;
  uint8_t Choose(ColourPair pair) const { return monochrome() ? pair.mono : pair.colour; }

  // Only a colour adapter waits; on a monochrome one the request is ignored.
  void SetRetraceWait(bool on);
  bool retrace_wait() const { return retrace_wait_; }

  // Writes run on into the next row past the last column; nothing goes past the end of the page.
  // None of them moves the cursor.
  void Write(int row, int column, std::string_view text, uint8_t attribute);
  void WriteCharacters(int row, int column, std::string_view text);  // attributes stay
  void WriteAttributes(int row, int column, int count, uint8_t attribute);
  void Fill(int row, int column, int count, uint8_t character, uint8_t attribute);
  void FillRect(const Rect& area, uint8_t character, uint8_t attribute);
  void WriteCentred(int row, int column, int width, std::string_view text, uint8_t attribute);
  void DrawFrame(const Rect& area, const FrameGlyphs& glyphs, uint8_t attribute);
  // The whole screen blank in `attribute`, cursor to row 1, column 1.
  void Clear(uint8_t attribute);

  pc::Cell Read(int row, int column) const;
  // The cells of an area row after row, and back.
  std::vector<pc::Cell> Save(const Rect& area) const;
  // Into a buffer the caller owns, as far as it holds: a resident program popped up over another
  // keeps the screen beneath it in memory it has had from the start.
  void Save(const Rect& area, std::span<pc::Cell> into) const;
  void Restore(const Rect& area, std::span<const pc::Cell> cells);

  // Through the BIOS scroll service; blank lines in `attribute`.
  void ScrollUp(const Rect& area, int lines, uint8_t attribute);
  void ScrollDown(const Rect& area, int lines, uint8_t attribute);

  // The cursor of the active page, through the BIOS.
  void SetCursor(int row, int column);
  pc::Point Cursor();
  void SetCursorShape(CursorLines lines);
  CursorLines CursorShape();
  void HideCursor();

 private:
  int64_t OffsetOf(int row, int column) const;
  bool InPage(int64_t offset) const;
  pc::FarPtr CellAt(int64_t offset) const;
  void Put(int64_t offset, uint8_t character, uint8_t attribute);
  void PutAttribute(int64_t offset, uint8_t attribute);
  void WaitForRetrace();
  void EndWrites();

  pc::ProgramMachine& machine_;
  uint16_t segment_ = pc::video::kColourSegment;
  uint16_t page_offset_ = 0;
  int rows_ = 25;
  int columns_ = 80;
  bool colour_adapter_ = true;
  bool retrace_wait_ = false;
};

}  // namespace kit
