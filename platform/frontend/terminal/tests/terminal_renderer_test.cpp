/*
 * Checks the renderer by what a terminal makes of its bytes: frames go into an emulated terminal,
 * whose glyphs, colours and cursor are then compared with the DisplayView they came from. A
 * renderer remembers what it last sent, so the order of Frame calls matters, and a terminal must
 * have been fed the earlier frames for a partial one to make sense. Where a full repaint is
 * expected, a fresh terminal takes the frame instead, since anything left out would show as a
 * mismatch. Scattered supplies the busy screens and ExpectColourCellsMatch compares them.
 */
#include "platform/frontend/terminal/terminal_renderer.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <cstdint>
#include <string>

#include "platform/frontend/terminal/tests/vterm_screen.h"
#include "platform/knowledge/code_page_437.h"

namespace pc::terminal {
namespace {

using testing::TerminalCell;
using testing::VtermScreen;

// ANSI colour index of each PC colour: red and blue trade places, bright ones are 8 higher.
constexpr int kAnsiIndex[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// Every character and every attribute somewhere on the screen, in a scattered order.
DisplayView Scattered(uint32_t seed) {
  DisplayView view;
  uint32_t state = seed;
  for (size_t i = 0; i < view.cells.size(); ++i) {
    // Unsigned arithmetic wraps at 32 bits, so a seed gives the same screen on every run. The top
    // byte is the one used below because the low bits of such a generator repeat after short
    // periods.
    state = state * 1103515245u + 12345u;
    view.cells[i] = {static_cast<uint8_t>(i * 7 + (state >> 24)), static_cast<uint8_t>(i % 256)};
  }
  return view;
}

// A failed ASSERT returns from this helper only; the test that called it carries on with its next
// statement.
void ExpectColourCellsMatch(const VtermScreen& terminal, const DisplayView& view,
                            int rows = DisplayView::kRows) {
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < DisplayView::kColumns; ++column) {
      const Cell& cell = view.At(row, column);
      const TerminalCell shown = terminal.At(row, column);
      SCOPED_TRACE(::testing::Message()
                   << "row " << row << " column " << column << " char " << int{cell.character}
                   << " attribute " << int{cell.attribute});
      ASSERT_EQ(shown.glyph, Cp437ToUnicode(cell.character));
      // Blank glyphs are checked too, so a frame may not leave out the foreground just because it
      // cannot be seen.
      ASSERT_EQ(shown.foreground, kAnsiIndex[cell.attribute & 0x0F]);
      // Bit 7 is either blink or the background's bright bit. Attribute 0x9E gives background 1
      // (ANSI 4) and blink when blinking is enabled, else background 9 (ANSI 12) without blink.
      const int background = (cell.attribute >> 4) & (view.blink_enabled ? 0x07 : 0x0F);
      ASSERT_EQ(shown.background, kAnsiIndex[background]);
      ASSERT_EQ(shown.blink, view.blink_enabled && (cell.attribute & 0x80));
      ASSERT_FALSE(shown.underline);
      ASSERT_FALSE(shown.reverse);
    }
  }
}

TEST(TerminalRenderer, PaintsEveryCellWithItsGlyphAndColours) {
  TerminalRenderer renderer({});
  VtermScreen terminal(25, 80);
  const DisplayView view = Scattered(1);
  const std::string frame = renderer.Frame(view);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(frame.rfind("\x1b[?2026h", 0), 0u) << "inside synchronized output";
  EXPECT_TRUE(frame.ends_with("\x1b[?2026l"));
  terminal.Feed(frame);
  ExpectColourCellsMatch(terminal, view);
}

TEST(TerminalRenderer, WithBlinkOffBitSevenSelectsABrightBackground) {
  TerminalRenderer renderer({});
  VtermScreen terminal(25, 80);
  DisplayView view = Scattered(2);
  view.blink_enabled = false;
  terminal.Feed(renderer.Frame(view));
  ExpectColourCellsMatch(terminal, view);
}

TEST(TerminalRenderer, SendsOnlyTheCellsThatChanged) {
  TerminalRenderer renderer({});
  VtermScreen terminal(25, 80);
  DisplayView view = Scattered(3);
  const std::string first = renderer.Frame(view);
  terminal.Feed(first);

  EXPECT_EQ(renderer.Frame(view), "") << "nothing changed";

  view.At(0, 0) = {'X', 0x1E};
  view.At(12, 40) = {0xDB, 0x4F};
  // The bottom right corner is the delicate cell: a glyph written there must not make the terminal
  // scroll, which would shift the rows compared below.
  view.At(24, 79) = {'Z', 0x07};
  const std::string second = renderer.Frame(view);
  // Three scattered cells leave about 40 bytes apiece for the move, the colours and the glyph. The
  // next check ties the size to the full frame, which must be over 50 times as long.
  EXPECT_LT(second.size(), 120u);
  EXPECT_LT(second.size() * 50, first.size());
  // The same terminal takes the second frame on top of the first, so the cells that were not sent
  // must still be right.
  terminal.Feed(second);
  ExpectColourCellsMatch(terminal, view);
}

TEST(TerminalRenderer, CursorPositionShapeAndVisibility) {
  TerminalRenderer renderer({});
  VtermScreen terminal(25, 80);
  DisplayView view;
  view.cursor.row = 5;
  view.cursor.column = 10;
  terminal.Feed(renderer.Frame(view));
  EXPECT_EQ(terminal.cursor_row(), 5);
  EXPECT_EQ(terminal.cursor_column(), 10);
  EXPECT_TRUE(terminal.cursor_visible());
  EXPECT_EQ(terminal.cursor_shape(), VTERM_PROP_CURSORSHAPE_UNDERLINE);
  EXPECT_TRUE(terminal.cursor_blink());

  view.cursor_shape = CursorShape::kBlock;
  view.cursor.row = 24;
  view.cursor.column = 79;
  view.At(3, 3).character = 'q';  // cells painted before the cursor goes to its place
  terminal.Feed(renderer.Frame(view));
  EXPECT_EQ(terminal.cursor_row(), 24);
  EXPECT_EQ(terminal.cursor_column(), 79);
  EXPECT_EQ(terminal.cursor_shape(), VTERM_PROP_CURSORSHAPE_BLOCK);
  EXPECT_TRUE(terminal.cursor_visible());

  view.cursor_visible = false;
  terminal.Feed(renderer.Frame(view));
  EXPECT_FALSE(terminal.cursor_visible());

  view.cursor_visible = true;
  // Visibility is still requested here; the row alone, past the last row 24, has to hide the
  // cursor.
  view.cursor.row = 30;  // off the screen: not shown
  terminal.Feed(renderer.Frame(view));
  EXPECT_FALSE(terminal.cursor_visible());
}

TEST(TerminalRenderer, DrawsAtTheTopLeftOfALargerTerminal) {
  TerminalRenderer renderer({});
  renderer.SetTerminalSize(100, 30);
  VtermScreen terminal(30, 100);
  // 3000 characters fill all 30 x 100 cells, so the blanks expected outside the picture can only
  // come from the frame clearing them.
  terminal.Feed(std::string(3000, '#'));  // whatever was there before
  const DisplayView view = Scattered(4);
  terminal.Feed(renderer.Frame(view));
  ExpectColourCellsMatch(terminal, view);
  EXPECT_EQ(terminal.At(0, 80).glyph, U' ');
  EXPECT_EQ(terminal.At(29, 99).glyph, U' ');
  EXPECT_EQ(terminal.At(0, 80).background, -1) << "outside the picture: the terminal's own colour";
}

TEST(TerminalRenderer, ASmallTerminalGetsANoticeAndTheScreenComesBackWhole) {
  TerminalRenderer renderer({});
  DisplayView view = Scattered(5);
  // The bytes are dropped on purpose: the renderer now takes the picture as shown, and the later
  // size changes must make it forget that.
  renderer.Frame(view);

  renderer.SetTerminalSize(60, 20);
  VtermScreen small(20, 60);
  small.Feed(renderer.Frame(view));
  std::string all_rows;
  for (int row = 0; row < 20; ++row) all_rows += small.RowText(row) + "\n";
  EXPECT_NE(all_rows.find("This terminal is 60 x 20."), std::string::npos) << all_rows;
  EXPECT_NE(all_rows.find("needs at least 80 x 25"), std::string::npos) << all_rows;
  EXPECT_FALSE(small.cursor_visible());
  // This change is not sent while the notice is up, but the full repaint after the terminal grows
  // has to include it.
  view.At(1, 1).character = 'x';
  EXPECT_EQ(renderer.Frame(view), "") << "the notice stays while the terminal is small";

  renderer.SetTerminalSize(80, 25);
  VtermScreen whole(25, 80);  // a terminal that knows nothing: the frame must repaint it all
  whole.Feed(renderer.Frame(view));
  ExpectColourCellsMatch(whole, view);
}

// The front end's own line (a notice, the disk hint) has the row below the picture when the
// terminal has one; else it covers the picture's top or bottom row, whichever is farther from the
// cursor (where a program asks). Once it goes, the PC's cells are all there again, and nothing is
// left below.
TEST(TerminalRenderer, TheFrontEndsLineGoesWhereItHidesLeast) {
  struct Case {
    int rows;
    int cursor_row;
    bool cursor_visible;
    int line_row;
  };
  // With 26 rows the line goes below the picture, on row 25. With 25 rows, a cursor on row 3 is 21
  // rows from the bottom, so the line takes row 24; a cursor on row 20 is farther from the top, so
  // it takes row 0. A hidden cursor has no say, and row 0 is used even though its position is 3.
  for (const Case& c : {Case{26, 20, true, 25}, Case{25, 3, true, 24}, Case{25, 20, true, 0},
                        Case{25, 3, false, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.rows << " rows, cursor on " << c.cursor_row);
    TerminalRenderer renderer({});
    renderer.SetTerminalSize(80, c.rows);
    VtermScreen terminal(c.rows, 80);
    DisplayView view = Scattered(9);
    view.cursor.row = c.cursor_row;
    view.cursor_visible = c.cursor_visible;
    // The picture is painted first without the line, so the line then arrives as a change to a
    // screen already shown.
    terminal.Feed(renderer.Frame(view));

    terminal.Feed(renderer.Frame(view, "Press a key"));
    // The text starts in column 1, after one blank cell that has the line's colours.
    EXPECT_EQ(terminal.RowText(c.line_row), " Press a key");
    EXPECT_EQ(terminal.At(c.line_row, 1).foreground, kAnsiIndex[0]) << "black on light grey";
    EXPECT_EQ(terminal.At(c.line_row, 1).background, kAnsiIndex[7]);
    EXPECT_EQ(terminal.At(c.line_row, 79).background, kAnsiIndex[7]) << "the whole row";
    // The picture beside the line is all there.
    for (int row = 0; row < DisplayView::kRows; ++row) {
      // With 26 rows the line's row lies outside this loop, so nothing is skipped and the whole
      // picture is compared.
      if (row == c.line_row) continue;
      for (int column = 0; column < DisplayView::kColumns; ++column)
        ASSERT_EQ(terminal.At(row, column).glyph, Cp437ToUnicode(view.At(row, column).character))
            << row << "," << column;
    }
    EXPECT_EQ(renderer.Frame(view, "Press a key"), "") << "nothing changed";

    // The view is the same as in the frame before; the line's absence alone must bring the covered
    // cells back.
    terminal.Feed(renderer.Frame(view));
    ExpectColourCellsMatch(terminal, view);
    if (c.rows == 26) {
      EXPECT_EQ(terminal.RowText(25), "");
      EXPECT_EQ(terminal.At(25, 1).background, -1) << "the terminal's own colour again";
    }
  }
}

TEST(TerminalRenderer, InvalidateRepaintsEverything) {
  TerminalRenderer renderer({});
  const DisplayView view = Scattered(6);
  renderer.Frame(view);
  renderer.Invalidate();
  // A new terminal has none of the first frame, so a frame that sent only differences would leave
  // it blank.
  VtermScreen terminal(25, 80);
  terminal.Feed(renderer.Frame(view));
  ExpectColourCellsMatch(terminal, view);
}

TEST(TerminalRenderer, AGraphicsModeShowsABlankScreenWithANotice) {
  TerminalRenderer renderer({});
  VtermScreen terminal(25, 80);
  DisplayView view = Scattered(7);
  terminal.Feed(renderer.Frame(view));
  // The cells keep their characters, so the text mode flag alone must blank the picture painted
  // just before.
  view.text_mode = false;
  terminal.Feed(renderer.Frame(view));
  int notice_rows = 0;
  for (int row = 0; row < 25; ++row) {
    const std::string text = terminal.RowText(row);
    // A row without visible text reads back as an empty string, which leaves only the notice to be
    // counted.
    if (text.empty()) continue;
    ++notice_rows;
    EXPECT_NE(text.find("graphics mode"), std::string::npos) << text;
  }
  EXPECT_EQ(notice_rows, 1);
  EXPECT_FALSE(terminal.cursor_visible());
}

TEST(TerminalRenderer, MonochromeAttributes) {
  TerminalRenderer renderer({});
  VtermScreen terminal(25, 80);
  DisplayView view;
  view.monochrome = true;
  // Colours here are the terminal's indices. Only 0, 7 and 15 occur, which are the same in both
  // orders, so kAnsiIndex is not needed. Attribute 0x00 stores an 'A' like the others but must
  // come out as a space.
  const struct {
    uint8_t attribute;
    char32_t glyph;
    int foreground;
    int background;
    bool underline;
    bool blink;
  } cases[] = {
      {0x07, U'A', 7, 0, false, false},   // normal
      {0x0F, U'A', 15, 0, false, false},  // bright
      {0x70, U'A', 0, 7, false, false},   // reverse
      {0x01, U'A', 7, 0, true, false},    // underline
      {0x09, U'A', 15, 0, true, false},   // bright underline
      {0x00, U' ', 0, 0, false, false},   // invisible
      {0x87, U'A', 7, 0, false, true},    // blinking
      {0x1F, U'A', 15, 0, false, false},  // a colour attribute: plain bright on a monochrome screen
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    view.At(0, static_cast<int>(i)) = {'A', cases[i].attribute};
  terminal.Feed(renderer.Frame(view));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TerminalCell shown = terminal.At(0, static_cast<int>(i));
    SCOPED_TRACE(::testing::Message() << "attribute " << std::hex << int{cases[i].attribute});
    EXPECT_EQ(shown.glyph, cases[i].glyph);
    EXPECT_EQ(shown.foreground, cases[i].foreground);
    EXPECT_EQ(shown.background, cases[i].background);
    EXPECT_EQ(shown.underline, cases[i].underline);
    EXPECT_EQ(shown.blink, cases[i].blink);
  }
}

TEST(TerminalRenderer, ExactVgaColoursWithTruecolor) {
  TerminalRenderer renderer({.vga_truecolor = true});
  VtermScreen terminal(25, 80);
  DisplayView view;
  view.At(0, 0) = {'a', 0x1E};  // yellow on blue
  view.At(0, 1) = {'b', 0x46};  // brown on red
  terminal.Feed(renderer.Frame(view));
  const TerminalCell first = terminal.At(0, 0);
  // The emulator reports direct colours apart from palette ones; without this flag the RGB values
  // below would mean nothing.
  ASSERT_TRUE(first.rgb);
  EXPECT_EQ(first.foreground_rgb, 0xFFFF55u);
  EXPECT_EQ(first.background_rgb, 0x0000AAu);
  const TerminalCell second = terminal.At(0, 1);
  // Colour 6 is brown, 0xAA5500, with half the green that a plain dark yellow would have.
  EXPECT_EQ(second.foreground_rgb, 0xAA5500u);
  EXPECT_EQ(second.background_rgb, 0xAA0000u);
}

TEST(TerminalRenderer, AsciiStandInsWithoutUtf8) {
  TerminalRenderer renderer({.ascii_only = true});
  DisplayView view;
  // The double-line corners become '+', the double bar '=', the face at 0x01 'o' and the accented
  // letter at 0x82 a plain 'e'.
  const uint8_t frame_top[] = {0xC9, 0xCD, 0xCD, 0xBB, ' ', 0x01, 0x82};
  for (size_t i = 0; i < std::size(frame_top); ++i)
    view.At(0, static_cast<int>(i)).character = frame_top[i];
  const std::string frame = renderer.Frame(view);
  // The loop variable is unsigned because a signed char would turn bytes from 0x80 up negative and
  // let them pass. Escape sequences are covered as well as the glyphs.
  for (const unsigned char byte : frame) ASSERT_LT(byte, 0x80);
  VtermScreen terminal(25, 80);
  terminal.Feed(frame);
  EXPECT_EQ(terminal.RowText(0), "+==+ oe");
}

}  // namespace
}  // namespace pc::terminal
