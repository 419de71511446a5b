// int 10h: the video service. Text modes 2, 3 and 7 are the ones this PC's monitor shows; every
// other mode is accepted and recorded (BIOS data area, mode control register with the graphics bit)
// so that the display knows it cannot show the picture. State lives in the BIOS data area and the
// adapter is programmed through its ports, as a PC BIOS does, so programs that read the data area
// or the CRTC directly agree with the services.

#include <algorithm>

#include "platform/bios/bios.h"
#include "platform/bios/bios_data_area.h"

namespace pc {

namespace {
constexpr uint8_t kCrtcCursorStart = 0x0A;
constexpr uint8_t kCrtcCursorEnd = 0x0B;
constexpr uint8_t kCrtcStartHigh = 0x0C;
constexpr uint8_t kCrtcStartLow = 0x0D;
constexpr uint8_t kCrtcCursorHigh = 0x0E;
constexpr uint8_t kCrtcCursorLow = 0x0F;

constexpr uint8_t kModeHighResText = 0x01;  // 80-column text timing
constexpr uint16_t kColourMemory = 0x4000;  // the colour adapter's 16 KiB
constexpr uint16_t kMonoMemory = 0x1000;    // the monochrome adapter's 4 KiB
constexpr uint16_t kBlankCell = 0x0720;

// A short bell: about 900 Hz for a quarter of a second.
constexpr uint16_t kBellDivisor = 1331;
constexpr uint64_t kBellMicros = 250'000;

bool IsTextMode(uint8_t mode) { return mode <= 3 || mode == 7; }
}  // namespace

void Bios::VideoService(Registers& regs) {
  machine_.Sti();
  bool text = IsTextMode(ReadBda8(bda::kVideoMode));
  switch (regs.ah()) {
    case 0x00:  // set video mode
      SetMode(regs.al() & 0x7F, !(regs.al() & 0x80));
      break;
    case 0x01: {  // set cursor shape
      WriteBda16(bda::kCursorShape, regs.cx);
      WriteCrtc(kCrtcCursorStart, regs.ch());
      WriteCrtc(kCrtcCursorEnd, regs.cl());
      break;
    }
    case 0x02:  // set cursor position
      if (regs.bh() < 8) SetCursorPosition(regs.bh(), regs.dh(), regs.dl());
      break;
    case 0x03: {  // read cursor position and shape
      uint8_t page = regs.bh() & 7;
      regs.dx = ReadBda16(bda::kCursorPositions + page * 2);
      regs.cx = ReadBda16(bda::kCursorShape);
      break;
    }
    case 0x05: {  // select active display page
      uint8_t page = regs.al();
      uint16_t page_size = ReadBda16(bda::kPageSize);
      uint16_t memory_size = machine_.video().monochrome() ? kMonoMemory : kColourMemory;
      if (page_size == 0 || uint32_t{page + 1u} * page_size > memory_size) break;
      uint16_t offset = static_cast<uint16_t>(page * page_size);
      WriteBda8(bda::kActivePage, page);
      WriteBda16(bda::kPageOffset, offset);
      WriteCrtc(kCrtcStartHigh, static_cast<uint8_t>((offset / 2) >> 8));
      WriteCrtc(kCrtcStartLow, static_cast<uint8_t>(offset / 2));
      UpdateHardwareCursor();
      break;
    }
    case 0x06:  // scroll window up
    case 0x07:  // scroll window down
      if (text) {
        ScrollWindow(regs.ah() == 0x06, regs.al(), regs.bh(), regs.ch(), regs.cl(), regs.dh(),
                     regs.dl());
      }
      break;
    case 0x08: {  // read character and attribute at the cursor
      uint8_t page = regs.bh() & 7;
      uint16_t position = ReadBda16(bda::kCursorPositions + page * 2);
      regs.ax = machine_.memory().Read16(CellAddress(page, position >> 8, position & 0xFF));
      break;
    }
    case 0x09:    // write character and attribute at the cursor
    case 0x0A: {  // write character only at the cursor
      if (!text) break;
      uint8_t page = regs.bh() & 7;
      uint16_t position = ReadBda16(bda::kCursorPositions + page * 2);
      int columns = ReadBda16(bda::kColumns);
      int cells = columns * (ReadBda8(bda::kRowsMinusOne) + 1);
      int first = (position >> 8) * columns + (position & 0xFF);
      // The cells follow on row after row but never leave the page.
      int count = std::min<int>(regs.cx, std::max(0, cells - first));
      uint32_t at = CellAddress(page, position >> 8, position & 0xFF);
      for (int i = 0; i < count; ++i, at += 2) {
        machine_.memory().Write8(at, regs.al());
        if (regs.ah() == 0x09) machine_.memory().Write8(at + 1, regs.bl());
      }
      break;
    }
    case 0x0E:  // teletype output
      Teletype(regs.al());
      break;
    case 0x0F:  // get video mode
      regs.set_al(ReadBda8(bda::kVideoMode));
      regs.set_ah(static_cast<uint8_t>(ReadBda16(bda::kColumns)));
      regs.set_bh(ReadBda8(bda::kActivePage));
      break;
    default: break;
  }
}

void Bios::SetMode(uint8_t mode, bool clear) {
  VideoAdapter& adapter = machine_.video();
  bool monochrome = adapter.monochrome();
  // The adapter decides what a text mode can be: a monochrome card has only mode 7, a colour card
  // has no mode 7.
  if (monochrome && IsTextMode(mode)) mode = 7;
  if (!monochrome && mode == 7) mode = 3;

  bool shown = mode == 2 || mode == 3 || mode == 7;
  bool text = IsTextMode(mode);
  uint16_t columns =
      (mode <= 1 || mode == 4 || mode == 5 || mode == 0x0D || mode == 0x13) ? 40 : 80;
  uint16_t page_size =
      text ? static_cast<uint16_t>(columns == 80 ? 0x1000 : 0x0800) : kColourMemory;
  uint8_t mode_control = VideoAdapter::kModeVideoEnable;
  if (text) mode_control |= VideoAdapter::kModeBlink;
  if (columns == 80 && text) mode_control |= kModeHighResText;
  if (!shown) mode_control |= VideoAdapter::kModeGraphics;
  uint16_t cursor_shape = monochrome ? 0x0B0C : 0x0607;

  WriteBda8(bda::kVideoMode, mode);
  WriteBda16(bda::kColumns, columns);
  WriteBda16(bda::kPageSize, page_size);
  WriteBda16(bda::kPageOffset, 0);
  for (int page = 0; page < 8; ++page) WriteBda16(bda::kCursorPositions + page * 2, 0);
  WriteBda16(bda::kCursorShape, cursor_shape);
  WriteBda8(bda::kActivePage, 0);
  WriteBda16(bda::kCrtcBase, adapter.crtc_port());
  WriteBda8(bda::kModeControl, mode_control);
  WriteBda8(bda::kPalette, 0x30);
  WriteBda8(bda::kRowsMinusOne, 24);
  WriteBda16(bda::kCharacterHeight, monochrome ? 14 : 8);

  // The picture is switched off while the adapter is reprogrammed and cleared.
  machine_.Out(adapter.mode_port(), mode_control & ~VideoAdapter::kModeVideoEnable);
  WriteCrtc(kCrtcCursorStart, static_cast<uint8_t>(cursor_shape >> 8));
  WriteCrtc(kCrtcCursorEnd, static_cast<uint8_t>(cursor_shape));
  WriteCrtc(kCrtcStartHigh, 0);
  WriteCrtc(kCrtcStartLow, 0);
  WriteCrtc(kCrtcCursorHigh, 0);
  WriteCrtc(kCrtcCursorLow, 0);
  if (clear) {
    uint32_t base = uint32_t{adapter.video_segment()} << 4;
    uint16_t size = monochrome ? kMonoMemory : kColourMemory;
    if (text) {
      for (uint32_t at = 0; at < size; at += 2) machine_.memory().Write16(base + at, kBlankCell);
    } else {
      machine_.memory().Fill(base, 0, size);
    }
  }
  mouse_.pointer_drawn = false;
  machine_.Out(adapter.mode_port(), mode_control);
}

void Bios::SetCursorPosition(uint8_t page, uint8_t row, uint8_t column) {
  WriteBda16(bda::kCursorPositions + page * 2, static_cast<uint16_t>((row << 8) | column));
  if (page == ReadBda8(bda::kActivePage)) UpdateHardwareCursor();
}

void Bios::UpdateHardwareCursor() {
  uint8_t page = ReadBda8(bda::kActivePage) & 7;
  uint16_t position = ReadBda16(bda::kCursorPositions + page * 2);
  uint16_t location =
      static_cast<uint16_t>(ReadBda16(bda::kPageOffset) / 2 +
                            (position >> 8) * ReadBda16(bda::kColumns) + (position & 0xFF));
  WriteCrtc(kCrtcCursorHigh, static_cast<uint8_t>(location >> 8));
  WriteCrtc(kCrtcCursorLow, static_cast<uint8_t>(location));
}

void Bios::WriteCrtc(uint8_t index, uint8_t value) {
  uint16_t port = machine_.video().crtc_port();
  machine_.Out(port, index);
  machine_.Out(port + 1, value);
}

uint32_t Bios::CellAddress(uint8_t page, uint8_t row, uint8_t column) const {
  uint32_t base = uint32_t{machine_.video().video_segment()} << 4;
  return base + page * uint32_t{ReadBda16(bda::kPageSize)} +
         (uint32_t{row} * ReadBda16(bda::kColumns) + column) * 2;
}

void Bios::ScrollWindow(bool up, uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
                        uint8_t bottom, uint8_t right) {
  int last_row = ReadBda8(bda::kRowsMinusOne);
  int last_column = ReadBda16(bda::kColumns) - 1;
  bottom = static_cast<uint8_t>(std::min<int>(bottom, last_row));
  right = static_cast<uint8_t>(std::min<int>(right, last_column));
  if (top > bottom || left > right) return;
  int height = bottom - top + 1;
  if (lines == 0 || lines > height) lines = static_cast<uint8_t>(height);
  uint8_t page = ReadBda8(bda::kActivePage) & 7;
  Memory& memory = machine_.memory();
  int width_bytes = (right - left + 1) * 2;
  std::vector<uint8_t> row_cells(width_bytes);
  auto move_row = [&](int from, int to) {
    memory.ReadBlock(CellAddress(page, static_cast<uint8_t>(from), left), row_cells.data(),
                     width_bytes);
    memory.WriteBlock(CellAddress(page, static_cast<uint8_t>(to), left), row_cells.data(),
                      width_bytes);
  };
  if (up) {
    for (int row = top; row + lines <= bottom; ++row) move_row(row + lines, row);
  } else {
    for (int row = bottom; row - lines >= top; --row) move_row(row - lines, row);
  }
  int blank_from = up ? bottom - lines + 1 : top;
  for (int row = blank_from; row < blank_from + lines; ++row) {
    uint32_t at = CellAddress(page, static_cast<uint8_t>(row), left);
    for (int column = left; column <= right; ++column, at += 2) {
      memory.Write8(at, ' ');
      memory.Write8(at + 1, attribute);
    }
  }
}

void Bios::Teletype(uint8_t character) {
  uint8_t page = ReadBda8(bda::kActivePage) & 7;
  uint16_t position = ReadBda16(bda::kCursorPositions + page * 2);
  int row = position >> 8, column = position & 0xFF;
  int last_row = ReadBda8(bda::kRowsMinusOne);
  int columns = ReadBda16(bda::kColumns);
  bool text = IsTextMode(ReadBda8(bda::kVideoMode));
  switch (character) {
    case 0x07: Beep(kBellDivisor, kBellMicros); return;
    case 0x08:
      if (column > 0) --column;
      break;
    case 0x0D: column = 0; break;
    case 0x0A: ++row; break;
    default:
      if (text) {
        machine_.memory().Write8(
            CellAddress(page, static_cast<uint8_t>(row), static_cast<uint8_t>(column)), character);
      }
      if (++column >= columns) {
        column = 0;
        ++row;
      }
      break;
  }
  if (row > last_row) {
    row = last_row;
    if (text) {
      // The new line takes the attribute of the cell the cursor lands on.
      uint8_t attribute = machine_.memory().Read8(
          CellAddress(page, static_cast<uint8_t>(row), static_cast<uint8_t>(column)) + 1);
      ScrollWindow(true, 1, attribute, 0, 0, static_cast<uint8_t>(last_row),
                   static_cast<uint8_t>(columns - 1));
    }
  }
  SetCursorPosition(page, static_cast<uint8_t>(row), static_cast<uint8_t>(column));
}

}  // namespace pc
