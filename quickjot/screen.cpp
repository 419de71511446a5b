/*
 * Puts text and the cursor on the screen by way of the kit's writer and the BIOS. The centring and
 * key-line calls all end in PrintAt, which moves the cursor past the text by treating the page as
 * one run of cells. DetectDisplay sets the colour flag that the cursor shapes depend on, so it has
 * to run before them whenever the adapter may differ.
 */
#include "quickjot/screen.h"

#include <algorithm>

#include "platform/bios/bios_calls.h"
#include "platform/bios/bios_data_area.h"

namespace quickjot {

namespace {
constexpr uint16_t kEquipmentVideoBits = 0x30;
constexpr uint16_t kEquipmentMonochrome = 0x30;
constexpr uint8_t kHiddenCursorStart = 20;

// Cells counted from the top left of the first page, where the BIOS cursor runs on from the end of
// one 80-cell row into the next.
constexpr int kLastCell = 1999;  // row 25, column 80
int CellIndex(pc::Point at) { return (at.row - 1) * 80 + at.column - 1; }
pc::Point CellAt(int cell) { return {cell / 80 + 1, cell % 80 + 1}; }
}  // namespace

bool Screen::IsColourDisplay() {
  // Both bits set mean monochrome; every other value counts as colour.
  return (pc::bios::Equipment(machine_) & kEquipmentVideoBits) != kEquipmentMonochrome;
}

void Screen::DetectDisplay() {
  colour_ = IsColourDisplay();
  writer_.Refresh();
  writer_.SetRetraceWait(colour_);
}

uint8_t Screen::VideoMode() { return pc::bios::GetVideoMode(machine_).mode; }

void Screen::PlaceCursorAfter(pc::Point at, size_t length) {
  SetCursor(CellAt(CellIndex(at) + static_cast<int>(length)));
}

void Screen::PrintAt(pc::Point at, std::string_view text, uint8_t attribute) {
  writer_.Write(at.row, at.column, text, attribute);
  PlaceCursorAfter(at, text.size());
}

void Screen::PrintAtCursor(std::string_view text, uint8_t attribute) {
  if (text.empty()) return;
  int cell = CellIndex(Cursor());
  // The room counts the cells up to the last one, not that cell itself: a text that would end
  // there scrolls the screen too.
  int room = kLastCell - cell;
  int length = static_cast<int>(text.size());
  // From row 25, column 71 (cell 1990) the room is 9, so ten characters scroll one line and start
  // at cell 1910, row 24, column 71. The cursor then lands on row 25, column 1, still on the
  // screen.
  if (room < length) {
    int lines = (length - room + 79) / 80;
    writer_.ScrollUp({1, 1, 25, 80}, lines, attribute);
    // A text needing more lines than there are above the cursor starts at the top left cell.
    cell = std::max(cell - 80 * lines, 0);
  }
  PrintAt(CellAt(cell), text, attribute);
}

void Screen::SetCursor(pc::Point at) {
  pc::bios::SetCursor(machine_, {at.row - 1, at.column - 1}, setup_.page);
}

pc::Point Screen::Cursor() { return writer_.Cursor(); }

// Keeps the present shape for RestoreCursorShape. Hiding twice without a restore between would
// keep the hidden shape instead.
void Screen::HideCursor() {
  pc::bios::CursorState state = pc::bios::GetCursor(machine_, setup_.page);
  setup_.cursorStart = state.first_line;
  setup_.cursorEnd = state.last_line;
  pc::bios::SetCursorShape(machine_, kHiddenCursorStart, 0);
}

void Screen::RestoreCursorShape() {
  pc::bios::SetCursorShape(machine_, setup_.cursorStart, setup_.cursorEnd);
}

void Screen::SetModeCursor(bool insert) {
  if (insert) {
    setup_.cursorStart = 0;
    setup_.cursorEnd = colour_ ? 7 : 13;
  } else {
    setup_.cursorStart = colour_ ? 6 : 12;
    setup_.cursorEnd = colour_ ? 7 : 13;
  }
  RestoreCursorShape();
}

// Leaves the stored shape alone, so RestoreCursorShape goes back to the one before.
void Screen::UnderlineCursor() {
  if (colour_) {
    pc::bios::SetCursorShape(machine_, 6, 7);
  } else {
    pc::bios::SetCursorShape(machine_, 11, 12);
  }
}

void Screen::CentreText(int row, int left, int right, std::string_view text, int foreground,
                        int background) {
  // Only the columns strictly between the two borders count as room, hence left + 1 and a width of
  // right - left - 1.
  int column = kit::CentredColumn(left + 1, right - left - 1, static_cast<int>(text.size()));
  PrintAt({row, column}, text, ColourSet::Attribute(background, foreground));
}

void Screen::CentreKeyLine(int row, int left, int right, int key_length, std::string_view text,
                           int foreground, int background) {
  int column = kit::CentredColumn(left + 1, right - left - 1, static_cast<int>(text.size()));
  KeyedText({row, column}, key_length, text, foreground, background);
}

void Screen::KeyedText(pc::Point at, int key_length, std::string_view text, int foreground,
                       int background) {
  // Clamped to between 0 and the text's size, because substr throws when it starts past the end.
  size_t keys = std::min(text.size(), static_cast<size_t>(std::max(key_length, 0)));
  PrintAt(at, text.substr(0, keys), colours_.Reverse());
  PrintAt({at.row, at.column + static_cast<int>(keys)}, text.substr(keys),
          ColourSet::Attribute(background, foreground));
}

kit::Rect FrameOf(const NoteWindow& window) {
  // Both corners belong to the frame, hence the - 1: top 5 and height 10 give bottom row 14.
  return {window.top, window.left, window.top + window.FrameHeight() - 1,
          window.left + window.FrameWidth() - 1};
}

kit::Rect TextRowsOf(const NoteWindow& window, int first, int count) {
  // The border takes the first row, so top 5, first 2 and count 3 cover rows 8 to 10.
  return {window.top + 1 + first, window.left + 1, window.top + first + count,
          window.left + window.textWidth};
}

}  // namespace quickjot
