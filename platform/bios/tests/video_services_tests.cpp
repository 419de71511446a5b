/*
 * Checks the interrupt 10h video services from three sides: the BIOS data area, video memory, and
 * the display view that shows what the monitor would. Services must keep all three in step, for
 * the active page as well as for pages that are not shown. Text is laid out as 80 columns of
 * two-byte cells, 4000 bytes for 25 rows, while pages start 1000h apart. The byte at offset 4000
 * therefore belongs to no cell, and tests place a marker there to catch writes past the page.
 */
#include <string>

#include "platform/bios/tests/bios_test_fixture.h"

namespace pc {
namespace {

using BiosVideo = BiosTest;

constexpr FarPtr kColourText{0xB800, 0};

// Reads through the display view, so it sees the page being shown rather than a fixed address.
std::string RowText(const DisplayView& view, int row, int from, int count) {
  std::string text;
  for (int column = from; column < from + count; ++column) {
    text += static_cast<char>(view.At(row, column).character);
  }
  return text;
}

// Writes straight to page 0, bypassing the BIOS, so the cursor stays put. There is no clipping:
// text longer than the row runs on into the next.
void Fill(Machine& machine, int row, const std::string& text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) {
    machine.memory().Write8(kColourText + static_cast<uint16_t>((row * 80 + i) * 2), text[i]);
    machine.memory().Write8(kColourText + static_cast<uint16_t>((row * 80 + i) * 2 + 1), attribute);
  }
}

TEST_F(BiosVideo, StartsInColourTextModeWithTheDataAreaFilled) {
  EXPECT_EQ(Bda8(bda::kVideoMode), 3);
  EXPECT_EQ(Bda16(bda::kColumns), 80);
  EXPECT_EQ(Bda8(bda::kRowsMinusOne), 24);
  EXPECT_EQ(Bda16(bda::kPageSize), 0x1000);
  EXPECT_EQ(Bda16(bda::kCrtcBase), 0x3D4);
  EXPECT_EQ(Bda8(bda::kActivePage), 0);
  EXPECT_EQ(Bda16(bda::kCursorShape), 0x0607);
  // Bits 4-5 give the initial video mode: 2 is 80-column colour, 3 is monochrome.
  EXPECT_EQ((bios::Equipment(machine) >> 4) & 3, 2);
  DisplayView view = machine.Display();
  EXPECT_TRUE(view.text_mode);
  EXPECT_EQ(view.At(12, 40), (Cell{' ', 0x07}));
  EXPECT_EQ(view.cursor_shape, CursorShape::kUnderline);
  bios::VideoMode mode = bios::GetVideoMode(machine);
  EXPECT_EQ(mode.mode, 3);
  EXPECT_EQ(mode.columns, 80);
  EXPECT_EQ(mode.page, 0);
}

// The adapter type is fixed when the machine is built, so it has to go through the base
// constructor.
class BiosMonochromeVideo : public BiosTest {
 protected:
  BiosMonochromeVideo() : BiosTest({}, MachineConfig{.monochrome = true}) {}
};

TEST_F(BiosMonochromeVideo, StartsInMode7AtB000) {
  EXPECT_EQ(Bda8(bda::kVideoMode), 7);
  EXPECT_EQ(Bda16(bda::kCrtcBase), 0x3B4);
  EXPECT_EQ((bios::Equipment(machine) >> 4) & 3, 3);
  EXPECT_EQ(Bda16(bda::kCursorShape), 0x0B0C);
  bios::SetVideoMode(machine, 3);
  EXPECT_EQ(bios::GetVideoMode(machine).mode, 7) << "a monochrome card has only mode 7";
  bios::WriteTeletype(machine, 'M');
  EXPECT_EQ(machine.memory().Read8({0xB000, 0}), 'M');
  EXPECT_EQ(machine.Display().At(0, 0).character, 'M');
}

TEST_F(BiosVideo, ModesTheMonitorCannotShowAreRecordedAndFlagged) {
  // 01h is a 40-column text mode, yet it is expected to raise the graphics bit like the other two.
  // Here the bit marks what the view cannot show as text.
  for (uint8_t mode : {0x01, 0x04, 0x13}) {
    bios::SetVideoMode(machine, mode);
    EXPECT_EQ(bios::GetVideoMode(machine).mode, mode);
    EXPECT_FALSE(machine.Display().text_mode) << int{mode};
    EXPECT_EQ(Bda8(bda::kModeControl) & VideoAdapter::kModeGraphics, VideoAdapter::kModeGraphics);
  }
  bios::SetVideoMode(machine, 3);
  EXPECT_TRUE(machine.Display().text_mode);
}

TEST_F(BiosVideo, SetModeClearsTheScreenUnlessBit7IsSet) {
  Fill(machine, 0, "keep", 0x1F);
  bios::SetCursor(machine, {5, 5});
  // 83h is mode 3 with bit 7 set, and the mode byte itself stays 3.
  bios::SetVideoMode(machine, 0x83);
  EXPECT_EQ(RowText(machine.Display(), 0, 0, 4), "keep");
  EXPECT_EQ(bios::GetCursor(machine).cell.row, 0) << "the cursor goes home either way";
  bios::SetVideoMode(machine, 3);
  EXPECT_EQ(machine.Display().At(0, 0), (Cell{' ', 0x07}));
}

TEST_F(BiosVideo, CursorPositionGoesToDataAreaAndHardware) {
  bios::SetCursor(machine, {5, 10});
  // One word per page, row in the high byte and column in the low: row 5, column 10 is 050Ah.
  EXPECT_EQ(Bda16(bda::kCursorPositions), 0x050A);
  DisplayView view = machine.Display();
  EXPECT_EQ(view.cursor.row, 5);
  EXPECT_EQ(view.cursor.column, 10);
  bios::CursorState state = bios::GetCursor(machine);
  EXPECT_EQ(state.cell.row, 5);
  EXPECT_EQ(state.cell.column, 10);
  EXPECT_EQ(state.first_line, 6);
  EXPECT_EQ(state.last_line, 7);

  bios::SetCursor(machine, {20, 70}, 2);
  // Page 2 has its word at 2 * 2 = 4 bytes in; row 20 is 14h and column 70 is 46h.
  EXPECT_EQ(Bda16(bda::kCursorPositions + 4), 0x1446);
  EXPECT_EQ(machine.Display().cursor.row, 5)
      << "a page that is not shown keeps the hardware cursor";
  EXPECT_EQ(bios::GetCursor(machine, 2).cell.column, 70);
}

TEST_F(BiosVideo, CursorShapeHidesOrChangesTheCursor) {
  // Bit 5 of the start line switches the cursor off. Otherwise the lines pick the shape: 0 to 7
  // fills the cell, 6 to 7 underlines it.
  bios::SetCursorShape(machine, 0x20, 0x00);
  EXPECT_EQ(Bda16(bda::kCursorShape), 0x2000);
  EXPECT_FALSE(machine.Display().cursor_visible);
  bios::SetCursorShape(machine, 0, 7);
  EXPECT_TRUE(machine.Display().cursor_visible);
  EXPECT_EQ(machine.Display().cursor_shape, CursorShape::kBlock);
  bios::SetCursorShape(machine, 6, 7);
  EXPECT_EQ(machine.Display().cursor_shape, CursorShape::kUnderline);
}

TEST_F(BiosVideo, ActivePageMovesTheDisplayAndItsCursor) {
  machine.memory().Write8(kColourText + 0x1000, 'P');
  // The position is stored while page 1 is hidden, and reaches the hardware cursor when the page
  // becomes active.
  bios::SetCursor(machine, {3, 4}, 1);
  bios::SetActivePage(machine, 1);
  EXPECT_EQ(Bda8(bda::kActivePage), 1);
  EXPECT_EQ(Bda16(bda::kPageOffset), 0x1000);
  DisplayView view = machine.Display();
  EXPECT_EQ(view.At(0, 0).character, 'P');
  EXPECT_EQ(view.cursor.row, 3);
  EXPECT_EQ(view.cursor.column, 4);
  EXPECT_EQ(bios::GetVideoMode(machine).page, 1);
  bios::SetActivePage(machine, 9);
  EXPECT_EQ(Bda8(bda::kActivePage), 1) << "a page beyond the adapter's memory is refused";
}

TEST_F(BiosVideo, ScrollMovesOnlyTheWindowAndBlanksWithTheAttribute) {
  for (int row = 0; row < 6; ++row)
    Fill(machine, row, std::string(30, static_cast<char>('a' + row)), 0x07);
  // Rows 1-3, columns 10-19 move up one line: row 1 receives c, row 2 receives d, row 3 goes blank
  // with 1Fh. Reading row 1 from column 8 shows two b's left standing on either side of ten c's.
  bios::Scroll(machine, true, 1, {1, 10}, {3, 19}, 0x1F);
  DisplayView view = machine.Display();
  EXPECT_EQ(RowText(view, 1, 8, 14), "bbccccccccccbb");
  EXPECT_EQ(RowText(view, 2, 10, 10), "dddddddddd");
  EXPECT_EQ(RowText(view, 3, 10, 10), std::string(10, ' '));
  EXPECT_EQ(view.At(3, 10).attribute, 0x1F);
  EXPECT_EQ(view.At(3, 9), (Cell{'d', 0x07}));
  EXPECT_EQ(RowText(view, 4, 10, 10), "eeeeeeeeee");

  // Down by two over full rows: a moves from row 0 to row 2 and d from row 3 to row 5. Column 0
  // lay outside the first window, so its letters were still in their original rows.
  bios::Scroll(machine, false, 2, {0, 0}, {5, 79}, 0x07);
  view = machine.Display();
  EXPECT_EQ(RowText(view, 0, 0, 3), "   ");
  EXPECT_EQ(RowText(view, 2, 0, 3), "aaa");
  EXPECT_EQ(RowText(view, 5, 0, 3), "ddd");

  bios::Scroll(machine, true, 0, {0, 0}, {24, 79}, 0x70);
  EXPECT_EQ(machine.Display().At(24, 79), (Cell{' ', 0x70})) << "0 lines blanks the window";
}

TEST_F(BiosVideo, ScrollWindowBeyondTheScreenIsClipped) {
  Fill(machine, 24, "last", 0x07);
  machine.memory().Write8(kColourText + 4000, 0xAB);
  // Clipped to row 24, columns 0-79, the window is a single row, so scrolling by one just blanks
  // it.
  bios::Scroll(machine, true, 1, {24, 0}, {200, 200}, 0x4F);
  EXPECT_EQ(machine.Display().At(24, 0), (Cell{' ', 0x4F}));
  EXPECT_EQ(machine.memory().Read8(kColourText + 4000), 0xAB) << "nothing written past the page";
}

TEST_F(BiosVideo, WriteCellRepeatsWithoutMovingTheCursorAndReadCellReadsBack) {
  bios::SetCursor(machine, {0, 78});
  // Four cells from column 78 are (0,78), (0,79), (1,0) and (1,1).
  bios::WriteCell(machine, 'x', 0x4E, 4);
  DisplayView view = machine.Display();
  EXPECT_EQ(view.At(0, 78), (Cell{'x', 0x4E}));
  EXPECT_EQ(view.At(1, 1), (Cell{'x', 0x4E})) << "the count runs on into the next row";
  EXPECT_EQ(view.At(1, 2), (Cell{' ', 0x07}));
  EXPECT_EQ(bios::GetCursor(machine).cell.column, 78);
  EXPECT_EQ(bios::ReadCell(machine), (Cell{'x', 0x4E}));

  bios::WriteCharacter(machine, 'y', 1);
  EXPECT_EQ(bios::ReadCell(machine), (Cell{'y', 0x4E})) << "0Ah keeps the attribute";

  bios::SetCursor(machine, {24, 79});
  machine.memory().Write8(kColourText + 4000, 0xAB);
  // Only one cell remains at row 24, column 79, so 99 of the 100 repeats must be dropped.
  bios::WriteCell(machine, 'z', 0x07, 100);
  EXPECT_EQ(machine.memory().Read8(kColourText + 4000), 0xAB) << "never past the page";
}

TEST_F(BiosVideo, TeletypeWritesMovesWrapsAndScrolls) {
  // Backspace moves to column 1, where C replaces B. Carriage return and line feed then lead to
  // row 1, column 0 for the D.
  for (char c : std::string("AB\bC\r\nD")) bios::WriteTeletype(machine, static_cast<uint8_t>(c));
  DisplayView view = machine.Display();
  EXPECT_EQ(RowText(view, 0, 0, 3), "AC ");
  EXPECT_EQ(RowText(view, 1, 0, 2), "D ");
  EXPECT_EQ(view.cursor.row, 1);
  EXPECT_EQ(view.cursor.column, 1);

  // Only the six cells of this word get 1Eh; the last column keeps 07h. Finding 1Eh on the new
  // line shows that the attribute is taken at column 0, after the wrap, and not where Z was
  // written.
  Fill(machine, 24, "bottom", 0x1E);
  bios::SetCursor(machine, {24, 79});
  bios::WriteTeletype(machine, 'Z');
  view = machine.Display();
  EXPECT_EQ(view.At(23, 79).character, 'Z') << "wrapping at the last cell scrolls";
  EXPECT_EQ(RowText(view, 23, 0, 6), "bottom");
  EXPECT_EQ(view.At(24, 0).character, ' ');
  EXPECT_EQ(view.At(24, 0).attribute, 0x1E) << "the new line takes the attribute under the cursor";
  EXPECT_EQ(view.cursor.row, 24);
  EXPECT_EQ(view.cursor.column, 0);
  bios::WriteTeletype(machine, '\b');
  EXPECT_EQ(machine.Display().cursor.column, 0) << "backspace stops at column 0";
}

TEST_F(BiosVideo, TeletypeBellSoundsAShortTone) {
  bios::WriteTeletype(machine, 0x07);
  // The bell is two events, a tone and a later one of 0 hertz that ends it.
  ASSERT_EQ(front_end.tones().size(), 2u);
  EXPECT_GT(front_end.tones()[0].hertz, 0u);
  EXPECT_EQ(front_end.tones()[1].hertz, 0u);
  EXPECT_GT(front_end.tones()[1].at, front_end.tones()[0].at);
  EXPECT_EQ(machine.Display().At(0, 0).character, ' ') << "the bell prints nothing";
}

TEST_F(BiosVideo, TeletypeWritesThroughTheActivePage) {
  bios::SetActivePage(machine, 2);
  bios::WriteTeletype(machine, 'Q');
  // Page 2 starts at 2 * 1000h, and its own cursor advances.
  EXPECT_EQ(machine.memory().Read8(kColourText + 0x2000), 'Q');
  EXPECT_EQ(machine.Display().At(0, 0).character, 'Q');
  EXPECT_EQ(bios::GetCursor(machine, 2).cell.column, 1);
}

}  // namespace
}  // namespace pc
