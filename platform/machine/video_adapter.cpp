/*
 * Holds the register bytes that port reads and writes work on, and turns them, together with
 * display memory, into a picture. Out only stores what it is given; TakeChange and View interpret
 * it later, with the start address choosing the first visible cell and the monochrome flag
 * choosing ports and window size. TakeChange compares with the copy it kept from its previous call
 * and then renews that copy, so each change is reported once, to whichever caller asks first.
 */
#include "platform/machine/video_adapter.h"

#include <algorithm>
#include <cstring>

namespace pc {

namespace {
constexpr int kCursorStart = 0x0A, kCursorEnd = 0x0B, kStartAddress = 0x0C, kCursorLocation = 0x0E;
}

bool VideoAdapter::HandlesPort(uint16_t port) const {
  return port == crtc_port() || port == crtc_port() + 1 || port == mode_port() ||
         port == status_port();
}

uint8_t VideoAdapter::In(uint16_t port) {
  if (port == status_port()) {
    // Bit 0 (display disabled / horizontal retrace) flips on every read, so a program that waits
    // for it to change sees it change; bit 3 (vertical retrace) flips every 64 reads.
    ++status_reads_;
    uint8_t status = (status_reads_ & 1) ? 0x01 : 0x00;
    if (status_reads_ & 64) status |= 0x08;
    return status;
  }
  if (port == crtc_port()) return crtc_index_;
  if (port == crtc_port() + 1) return crtc_index_ < sizeof crtc_ ? crtc_[crtc_index_] : 0xFF;
  if (port == mode_port()) return mode_control_;
  return 0xFF;
}

void VideoAdapter::Out(uint16_t port, uint8_t value) {
  if (port == crtc_port()) {
    crtc_index_ = value;
  } else if (port == crtc_port() + 1) {
    // An index past the last register stays selected, but data written to it is dropped and In
    // answers 0xFF for it.
    if (crtc_index_ < sizeof crtc_) crtc_[crtc_index_] = value;
  } else if (port == mode_port()) {
    mode_control_ = value;
  }
}

bool VideoAdapter::TakeChange(const Memory& memory) {
  const uint32_t window = monochrome_ ? 0x1000 : 0x8000;
  const uint32_t segment_base = uint32_t{video_segment()} << 4;
  // The start address counts two-byte cells. In monochrome, 0x7F0 gives offset 0xFE0, which leaves
  // 32 bytes before the window ends; the rest of the page is compared from the window's start.
  const uint32_t offset = (CrtcWord(kStartAddress) * 2u) % window;
  const size_t first = std::min<size_t>(kPageBytes, window - offset);
  // The page may wrap inside the adapter's window: its end is then at the window's start.
  const uint8_t* parts[2] = {memory.Data(segment_base + offset), memory.Data(segment_base)};
  const size_t sizes[2] = {first, kPageBytes - first};
  bool changed = !have_shown_ || std::memcmp(shown_registers_, crtc_, sizeof crtc_) != 0 ||
                 shown_mode_ != mode_control_ ||
                 std::memcmp(shown_.data(), parts[0], sizes[0]) != 0 ||
                 std::memcmp(shown_.data() + first, parts[1], sizes[1]) != 0;
  if (!changed) return false;
  have_shown_ = true;
  std::memcpy(shown_registers_, crtc_, sizeof crtc_);
  shown_mode_ = mode_control_;
  std::memcpy(shown_.data(), parts[0], sizes[0]);
  std::memcpy(shown_.data() + first, parts[1], sizes[1]);
  return true;
}

DisplayView VideoAdapter::View(const Memory& memory) const {
  DisplayView view;
  view.monochrome = monochrome_;
  view.text_mode = !(mode_control_ & kModeGraphics);
  view.blink_enabled = mode_control_ & kModeBlink;
  uint16_t start = CrtcWord(kStartAddress);
  uint32_t base = (uint32_t{video_segment()} << 4) + start * 2u;
  const int cells = DisplayView::kColumns * DisplayView::kRows;
  for (int i = 0; i < cells; ++i) {
    // The adapter's memory is 32 KiB (colour) or 4 KiB (monochrome); addresses wrap inside it.
    uint32_t window = monochrome_ ? 0x1000 : 0x8000;
    uint32_t at = (uint32_t{video_segment()} << 4) +
                  ((base - (uint32_t{video_segment()} << 4) + i * 2u) % window);
    view.cells[i] = {memory.Read8(at), memory.Read8(at + 1)};
  }
  // Both registers count cells, so the difference is the place on the page: start 80 and cursor
  // 165 give 85, which is row 1, column 5 at 80 columns.
  int location = CrtcWord(kCursorLocation) - start;
  uint8_t first_line = crtc_[kCursorStart];
  uint8_t last_line = crtc_[kCursorEnd] & 0x1F;
  // Bit 5 of the start register hides the cursor, and so does a first line past the last, such as
  // 7 with 6.
  bool disabled = (first_line & 0x20) || (first_line & 0x1F) > last_line;
  view.cursor_visible = !disabled && location >= 0 && location < cells;
  // Such a cursor is already marked invisible; cell 0 just keeps row and column in range.
  if (location < 0 || location >= cells) location = 0;
  view.cursor.row = location / DisplayView::kColumns;
  view.cursor.column = location % DisplayView::kColumns;
  int underline_from = monochrome_ ? 11 : 5;
  view.cursor_shape =
      (first_line & 0x1F) >= underline_from ? CursorShape::kUnderline : CursorShape::kBlock;
  return view;
}

}  // namespace pc
