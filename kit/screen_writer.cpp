/*
 * Turns 1-based rows and columns into byte offsets in the active text page and stores character
 * and attribute bytes there, dropping cells outside the page. Segment, page offset and size are a
 * snapshot that Refresh takes from the BIOS data area, so a change of mode or page made elsewhere
 * needs another Refresh before the next write. The writers go through Put or PutAttribute, which
 * may leave interrupts off while retrace waiting is on, and finish with EndWrites to turn them on
 * again. Cursor and scrolling go through the BIOS instead.
 */
#include "kit/screen_writer.h"

#include <algorithm>

#include "platform/bios/bios_calls.h"
#include "platform/bios/bios_data_area.h"
#include "platform/knowledge/ports.h"

namespace kit {

namespace {
using pc::port::kColourStatusPort;
constexpr uint8_t kHorizontalRetrace = 0x01;
constexpr uint8_t kMonochromeMode = 7;
constexpr uint8_t kCursorOff = 0x20;  // bit 5 of the first line switches the cursor off

// The kit counts cells from 1, the BIOS from 0.
pc::Point BiosCell(int row, int column) { return {row - 1, column - 1}; }
}  // namespace

std::string Repeat(uint8_t character, int count) {
  return std::string(static_cast<size_t>(std::max(count, 0)), static_cast<char>(character));
}

std::string Centred(std::string_view text, int width) {
  std::string field = Repeat(' ', width);
  // The field is empty for a width below 1, so the text is then cut to nothing. "abc" in a width
  // of 8 gets margin (8 - 3) >> 1 = 2 and three blanks after it.
  std::string_view shown = text.substr(0, field.size());
  int margin = CentredColumn(0, static_cast<int>(field.size()), static_cast<int>(shown.size()));
  field.replace(static_cast<size_t>(margin), shown.size(), shown);
  return field;
}

// With column 10, width 4 and length 7 the margin is -3 >> 1 = -2: the text starts in column 8 and
// ends in 14, two columns out on the left and one on the right.
int CentredColumn(int column, int width, int length) {
  // An arithmetic shift halves rounding down, negative margins too.
  return column + ((width - length) >> 1);
}

ScreenWriter::ScreenWriter(pc::ProgramMachine& machine) : machine_(machine) { Refresh(); }

void ScreenWriter::Refresh() {
  const pc::Memory& memory = machine_.memory();
  uint8_t mode = memory.Read8(pc::bda::At(pc::bda::kVideoMode));
  colour_adapter_ = mode != kMonochromeMode;
  segment_ = pc::video::TextSegment(!colour_adapter_);
  page_offset_ = memory.Read16(pc::bda::At(pc::bda::kPageOffset));
  columns_ = std::clamp<int>(memory.Read16(pc::bda::At(pc::bda::kColumns)), 40, 80);
  // The data area holds the last row's number, hence the + 1. A stored 0 would mean one row and is
  // raised to 25.
  rows_ = std::clamp<int>(memory.Read8(pc::bda::At(pc::bda::kRowsMinusOne)) + 1, 25, 50);
  // WaitForRetrace polls the colour adapter's status port, so a wait requested earlier must not
  // survive a switch to the monochrome mode. Returning to a colour mode does not bring it back.
  if (!colour_adapter_) retrace_wait_ = false;
}

void ScreenWriter::SetVideoMode(uint8_t mode) {
  pc::bios::SetVideoMode(machine_, mode);
  Refresh();
}

// Not the opposite of colour_adapter_: modes 0 and 2 count as monochrome here for the choice of
// attributes, yet their text lies in the colour adapter's memory.
bool ScreenWriter::monochrome() const {
  uint8_t mode = machine_.memory().Read8(pc::bda::At(pc::bda::kVideoMode));
  return mode == 0 || mode == 2 || mode == kMonochromeMode;
}

void ScreenWriter::SetRetraceWait(bool on) { retrace_wait_ = on && colour_adapter_; }

// Two bytes per cell, computed in 64 bits so that far-off coordinates do not overflow. On 80
// columns, row 1 column 81 and row 2 column 1 both give 160, which is how long writes run on into
// the next row.
int64_t ScreenWriter::OffsetOf(int row, int column) const {
  return (int64_t{row} - 1) * columns_ * 2 + (int64_t{column} - 1) * 2;
}

// Checks the page as a whole, not the column: 25 rows of 80 take 4000 bytes, so the last cell is
// at 3998. Column 0 of row 2 gives 158 and passes as the last cell of row 1.
bool ScreenWriter::InPage(int64_t offset) const {
  return offset >= 0 && offset < int64_t{rows_} * columns_ * 2;
}

pc::FarPtr ScreenWriter::CellAt(int64_t offset) const {
  return {segment_, static_cast<uint16_t>(page_offset_ + offset)};
}

// Returns with interrupts off, and they stay off through the following cells until EndWrites. A
// new method that calls Put or PutAttribute must therefore end with EndWrites.
void ScreenWriter::WaitForRetrace() {
  // Out of a retrace that has begun, then into the start of the next one, with interrupts off so
  // that the write falls inside it.
  while (machine_.In(kColourStatusPort) & kHorizontalRetrace) {
  }
  machine_.Cli();
  while (!(machine_.In(kColourStatusPort) & kHorizontalRetrace)) {
  }
}

void ScreenWriter::EndWrites() {
  if (retrace_wait_) machine_.Sti();
}

// One wait covers both bytes of the cell. The wait comes after the page check, so cells outside
// the page cost no time.
void ScreenWriter::Put(int64_t offset, uint8_t character, uint8_t attribute) {
  if (!InPage(offset)) return;
  if (retrace_wait_) WaitForRetrace();
  machine_.memory().Write8(CellAt(offset), character);
  machine_.memory().Write8(CellAt(offset) + 1, attribute);
}

void ScreenWriter::PutAttribute(int64_t offset, uint8_t attribute) {
  if (!InPage(offset)) return;
  if (retrace_wait_) WaitForRetrace();
  machine_.memory().Write8(CellAt(offset) + 1, attribute);
}

void ScreenWriter::Write(int row, int column, std::string_view text, uint8_t attribute) {
  int64_t offset = OffsetOf(row, column);
  for (char c : text) {
    Put(offset, static_cast<uint8_t>(c), attribute);
    offset += 2;
  }
  EndWrites();
}

void ScreenWriter::WriteCharacters(int row, int column, std::string_view text) {
  int64_t offset = OffsetOf(row, column);
  for (char c : text) {
    // Put checks the page too, but its attribute argument is read from video memory before the
    // call, so the check has to come first here.
    if (InPage(offset))
      Put(offset, static_cast<uint8_t>(c), machine_.memory().Read8(CellAt(offset) + 1));
    offset += 2;
  }
  EndWrites();
}

void ScreenWriter::WriteAttributes(int row, int column, int count, uint8_t attribute) {
  int64_t offset = OffsetOf(row, column);
  for (int i = 0; i < count; ++i, offset += 2) PutAttribute(offset, attribute);
  EndWrites();
}

void ScreenWriter::Fill(int row, int column, int count, uint8_t character, uint8_t attribute) {
  int64_t offset = OffsetOf(row, column);
  for (int i = 0; i < count; ++i, offset += 2) Put(offset, character, attribute);
  EndWrites();
}

void ScreenWriter::FillRect(const Rect& area, uint8_t character, uint8_t attribute) {
  for (int row = area.top; row <= area.bottom; ++row)
    Fill(row, area.left, area.width(), character, attribute);
}

void ScreenWriter::WriteCentred(int row, int column, int width, std::string_view text,
                                uint8_t attribute) {
  Write(row, column, Centred(text, width), attribute);
}

void ScreenWriter::DrawFrame(const Rect& area, const FrameGlyphs& glyphs, uint8_t attribute) {
  // Below two rows or columns the corners would fall on one another, so nothing is drawn.
  if (area.width() < 2 || area.height() < 2) return;
  auto put = [&](int row, int column, uint8_t glyph) {
    if (glyph != kNoGlyph) Put(OffsetOf(row, column), glyph, attribute);
  };
  put(area.top, area.left, glyphs.top_left);
  put(area.top, area.right, glyphs.top_right);
  put(area.bottom, area.left, glyphs.bottom_left);
  put(area.bottom, area.right, glyphs.bottom_right);
  // The edges leave out both end columns, and the sides below leave out both end rows, so the
  // corners already drawn are kept.
  for (int column = area.left + 1; column < area.right; ++column) {
    put(area.top, column, glyphs.top);
    put(area.bottom, column, glyphs.bottom);
  }
  for (int row = area.top + 1; row < area.bottom; ++row) {
    put(row, area.left, glyphs.left);
    put(row, area.right, glyphs.right);
  }
  EndWrites();
}

void ScreenWriter::Clear(uint8_t attribute) {
  FillRect({1, 1, rows_, columns_}, ' ', attribute);
  SetCursor(1, 1);
}

pc::Cell ScreenWriter::Read(int row, int column) const {
  int64_t offset = OffsetOf(row, column);
  // A cell outside the page reads as a default Cell, so Save still fills one entry per position
  // and the later ones keep their places.
  if (!InPage(offset)) return {};
  return {machine_.memory().Read8(CellAt(offset)), machine_.memory().Read8(CellAt(offset) + 1)};
}

std::vector<pc::Cell> ScreenWriter::Save(const Rect& area) const {
  // An area with its corners reversed has a negative width or height; taking that as 0 gives an
  // empty vector.
  std::vector<pc::Cell> cells(
      static_cast<size_t>(std::max(area.width(), 0) * std::max(area.height(), 0)));
  Save(area, cells);
  return cells;
}

void ScreenWriter::Save(const Rect& area, std::span<pc::Cell> into) const {
  size_t at = 0;
  for (int row = area.top; row <= area.bottom; ++row) {
    // The index runs on across rows and stops at the end of the buffer: 100 cells for an area 80
    // wide hold its first row and 20 cells of the second.
    for (int column = area.left; column <= area.right && at < into.size(); ++column, ++at) {
      into[at] = Read(row, column);
    }
  }
}

// The cells carry no positions, so the area must have the width it was saved with or the rows come
// back shifted. Put drops the entries that stand for places outside the page.
void ScreenWriter::Restore(const Rect& area, std::span<const pc::Cell> cells) {
  size_t at = 0;
  for (int row = area.top; row <= area.bottom; ++row) {
    for (int column = area.left; column <= area.right && at < cells.size(); ++column, ++at) {
      Put(OffsetOf(row, column), cells[at].character, cells[at].attribute);
    }
  }
  EndWrites();
}

void ScreenWriter::ScrollUp(const Rect& area, int lines, uint8_t attribute) {
  pc::bios::Scroll(machine_, true, lines, BiosCell(area.top, area.left),
                   BiosCell(area.bottom, area.right), attribute);
}

void ScreenWriter::ScrollDown(const Rect& area, int lines, uint8_t attribute) {
  pc::bios::Scroll(machine_, false, lines, BiosCell(area.top, area.left),
                   BiosCell(area.bottom, area.right), attribute);
}

void ScreenWriter::SetCursor(int row, int column) {
  // The active page is asked for at each call, whereas the page offset used for writes dates from
  // the last Refresh.
  int page = machine_.memory().Read8(pc::bda::At(pc::bda::kActivePage));
  pc::bios::SetCursor(machine_, BiosCell(row, column), page);
}

pc::Point ScreenWriter::Cursor() {
  int page = machine_.memory().Read8(pc::bda::At(pc::bda::kActivePage));
  pc::bios::CursorState state = pc::bios::GetCursor(machine_, page);
  return {state.cell.row + 1, state.cell.column + 1};
}

void ScreenWriter::SetCursorShape(CursorLines lines) {
  pc::bios::SetCursorShape(machine_, lines.first, lines.last);
}

CursorLines ScreenWriter::CursorShape() {
  // The BIOS keeps one cursor shape for all pages, so page 0 serves whichever page is active.
  pc::bios::CursorState state = pc::bios::GetCursor(machine_, 0);
  return {state.first_line, state.last_line};
}

void ScreenWriter::HideCursor() { pc::bios::SetCursorShape(machine_, kCursorOff, 0); }

}  // namespace kit
