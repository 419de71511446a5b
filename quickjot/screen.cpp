#include "quickjot/screen.h"

#include "platform/bios/bios_calls.h"
#include "platform/bios/bios_data_area.h"

namespace quickjot {

namespace {
constexpr uint16_t kEquipmentVideoBits = 0x30;
constexpr uint16_t kEquipmentMonochrome = 0x30;
constexpr uint8_t kHiddenCursorStart = 20;

struct BoxGlyphs {
  uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

BoxGlyphs GlyphsFor(char h_style, char v_style) {
  bool double_h = h_style == 'D' || h_style == 'd';
  bool double_v = v_style == 'D' || v_style == 'd';
  if (double_h && double_v) return {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
  if (double_h) return {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3};
  if (double_v) return {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA};
  return {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
}
}  // namespace

bool Screen::IsColourDisplay() {
  return (pc::bios::Equipment(machine_) & kEquipmentVideoBits) != kEquipmentMonochrome;
}

void Screen::DetectDisplay() {
  colour_ = IsColourDisplay();
  setup_.videoSegment = pc::video::TextSegment(!colour_);
  setup_.retraceWait = colour_ ? 1 : 0;
  writer_.Refresh();
  writer_.SetRetraceWait(setup_.retraceWait != 0);
}

std::pair<uint8_t, uint8_t> Screen::GetVideoMode() {
  pc::bios::VideoMode mode = pc::bios::GetVideoMode(machine_);
  return {mode.mode, static_cast<uint8_t>(mode.page)};
}

kit::CursorPlace Screen::CellOf(uint32_t offset) const {
  // The writer's rows are as long as the video mode's, so that the cell is at this very offset.
  uint32_t row_bytes = 2 * static_cast<uint32_t>(writer_.columns());
  return {static_cast<int>(offset / row_bytes) + 1, static_cast<int>(offset % row_bytes) / 2 + 1};
}

void Screen::WriteAt(uint32_t offset, std::string_view text, uint8_t attribute) {
  kit::CursorPlace cell = CellOf(offset);
  writer_.Write(cell.row, cell.column, text, attribute);
}

void Screen::WriteCell(uint32_t offset, uint8_t character, uint8_t attribute) {
  kit::CursorPlace cell = CellOf(offset);
  writer_.Fill(cell.row, cell.column, 1, character, attribute);
}

void Screen::PlaceCursorAfter(uint32_t offset) {
  uint32_t cell = offset / 2;
  pc::bios::SetCursor(machine_, static_cast<int>(cell / 80), static_cast<int>(cell % 80),
                      setup_.page);
}

void Screen::PrintAt(std::string_view text, int column, int row, uint8_t attribute) {
  uint32_t offset = OffsetOf(column, row);
  WriteAt(offset, text, attribute);
  PlaceCursorAfter(offset + 2 * static_cast<uint32_t>(text.size()));
}

void Screen::PrintSpan(std::string_view text, int start, int count, int column, int row,
                       uint8_t attribute) {
  if (text.empty() || start < 0 || static_cast<size_t>(start) >= text.size() || count <= 0) return;
  WriteAt(OffsetOf(column, row), text.substr(start, count), attribute);
}

void Screen::PrintAtCursor(std::string_view text, uint8_t attribute) {
  if (text.empty()) return;
  CursorPosition at = GetCursor();
  int length = static_cast<int>(text.size());
  int offset = at.row * 160 + at.column * 2;
  int room = kLastCellOffset - offset;
  if (room < 2 * length) {
    int lines = (2 * length - room + 159) / 160;
    pc::bios::Scroll(machine_, true, lines, 0, 0, 24, 79, attribute);
    offset -= 160 * lines;
  }
  uint32_t cell = static_cast<uint32_t>(std::max(offset, 0));
  WriteAt(cell, text, attribute);
  PlaceCursorAfter(cell + 2 * static_cast<uint32_t>(length));
}

void Screen::SetAttributes(int column, int row, int count, uint8_t attribute) {
  kit::CursorPlace cell = CellOf(OffsetOf(column, row));
  writer_.WriteAttributes(cell.row, cell.column, count, attribute);
}

void Screen::FillRect(uint8_t character, int column, int row, int width, int height,
                      uint8_t attribute) {
  if (width <= 0 || height <= 0) return;
  for (int r = 0; r < height; ++r) {
    kit::CursorPlace cell = CellOf(OffsetOf(column, row + r));
    writer_.Fill(cell.row, cell.column, width, character, attribute);
  }
}

void Screen::ClearRect(int top_row, int left_column, int bottom_row, int right_column,
                       int foreground, int background) {
  FillRect(' ', left_column, top_row, right_column - left_column + 1, bottom_row - top_row + 1,
           static_cast<uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F)));
}

void Screen::DrawBox(char h_style, char v_style, int column, int row, int width, int height,
                     uint8_t attribute) {
  if (row < 1 || row > 25 || column < 1 || column > 80 || width < 2 || width > 80) return;
  BoxGlyphs glyphs = GlyphsFor(h_style, v_style);
  int right = column + width - 1;
  WriteCell(OffsetOf(column, row), glyphs.top_left, attribute);
  WriteCell(OffsetOf(right, row), glyphs.top_right, attribute);
  if (height < 2 || height > 25) return;
  int bottom = row + height - 1;
  for (int r = row + 1; r < bottom; ++r) {
    WriteCell(OffsetOf(column, r), glyphs.vertical, attribute);
    WriteCell(OffsetOf(right, r), glyphs.vertical, attribute);
  }
  WriteCell(OffsetOf(column, bottom), glyphs.bottom_left, attribute);
  WriteCell(OffsetOf(right, bottom), glyphs.bottom_right, attribute);
  for (int c = column + 1; c < right; ++c) {
    WriteCell(OffsetOf(c, row), glyphs.horizontal, attribute);
    WriteCell(OffsetOf(c, bottom), glyphs.horizontal, attribute);
  }
}

void Screen::SaveRect(std::span<uint8_t> buffer, int column, int row, int width, int height) {
  // Read where the writes go, so that what is put back is what was there.
  size_t at = 0;
  for (int r = 0; r < height; ++r) {
    kit::CursorPlace first = CellOf(OffsetOf(column, row + r));
    for (int c = 0; c < width && at + 1 < buffer.size(); ++c) {
      pc::Cell cell = writer_.Read(first.row, first.column + c);
      buffer[at++] = cell.character;
      buffer[at++] = cell.attribute;
    }
  }
}

void Screen::RestoreRect(std::span<const uint8_t> buffer, int column, int row, int width,
                         int height) {
  size_t at = 0;
  for (int r = 0; r < height; ++r) {
    uint32_t offset = OffsetOf(column, row + r);
    for (int c = 0; c < width && at + 1 < buffer.size(); ++c, at += 2) {
      WriteCell(offset + 2 * c, buffer[at], buffer[at + 1]);
    }
  }
}

void Screen::ScrollRect(char direction, int column, int row, int width, int height, int lines,
                        uint8_t attribute) {
  bool down = direction == 'D' || direction == 'd';
  pc::bios::Scroll(machine_, !down, lines, row - 1, column - 1, row + height - 2,
                   column + width - 2, attribute);
}

void Screen::GotoXY(int column, int row) {
  pc::bios::SetCursor(machine_, row - 1, column - 1, setup_.page);
}

CursorPosition Screen::GetCursor() {
  int page = machine_.memory().Read8(pc::bda::At(pc::bda::kActivePage));
  pc::bios::CursorState state = pc::bios::GetCursor(machine_, page);
  return {state.row, state.column};
}

void Screen::CursorLeft(int n) {
  CursorPosition at = GetCursor();
  pc::bios::SetCursor(machine_, at.row, std::max(0, at.column - n), setup_.page);
}

void Screen::CursorRight(int n) {
  CursorPosition at = GetCursor();
  pc::bios::SetCursor(machine_, at.row, std::min(79, at.column + n), setup_.page);
}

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

void Screen::UnderlineCursor() {
  if (colour_) {
    pc::bios::SetCursorShape(machine_, 6, 7);
  } else {
    pc::bios::SetCursorShape(machine_, 11, 12);
  }
}

int Screen::CentreColumn(int left, int right, size_t length) const {
  uint16_t difference = static_cast<uint16_t>(right - static_cast<int>(length) - left - 1);
  return left + difference / 2 + 1;
}

void Screen::CentreText(int row, int left, int right, std::string_view text, int foreground,
                        int background) {
  PrintAt(text, CentreColumn(left, right, text.size()), row,
          static_cast<uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F)));
}

void Screen::CentreKeyLine(int row, int left, int right, int key_length, std::string_view text,
                           int foreground, int background) {
  KeyedText(row, CentreColumn(left, right, text.size()), key_length, text, foreground, background);
}

void Screen::KeyedText(int row, int column, int key_length, std::string_view text, int foreground,
                       int background) {
  uint8_t normal = static_cast<uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F));
  uint8_t reverse = colours_.Reverse();
  size_t keys = std::min(text.size(), static_cast<size_t>(std::max(key_length, 0)));
  PrintAt(text.substr(0, keys), column, row, reverse);
  PrintAt(text.substr(keys), column + static_cast<int>(keys), row, normal);
}

}  // namespace quickjot
