/*
 * Turns a text screen into a string of glyphs and colour sequences for the normal terminal. Both
 * public functions find what is shown by scanning rows from the right for a styled cell that is
 * not blank; that column bounds the printing of a row, and the lowest row that has one is the last
 * printed. Graphics modes count as blank.
 */
#include "platform/frontend/terminal/final_screen.h"

namespace pc::terminal {
namespace {

// The last column of the row that shows something, or -1.
int LastShownColumn(const DisplayView& view, int row, const StyleOptions& options) {
  for (int column = DisplayView::kColumns - 1; column >= 0; --column) {
    if (!IsBlankCell(StyleCell(view.At(row, column), view, options))) return column;
  }
  return -1;
}

bool IsPlainStyle(const CellStyle& style) { return style == CellStyle{}; }

}  // namespace

bool ScreenIsBlank(const DisplayView& view) {
  if (!view.text_mode) return true;
  const StyleOptions options;
  for (int row = 0; row < DisplayView::kRows; ++row) {
    if (LastShownColumn(view, row, options) >= 0) return false;
  }
  return true;
}

std::string FinalScreen(const DisplayView& view, const StyleOptions& options) {
  if (!view.text_mode) return {};
  int last_row = -1;
  for (int row = DisplayView::kRows - 1; row >= 0 && last_row < 0; --row) {
    if (LastShownColumn(view, row, options) >= 0) last_row = row;
  }
  if (last_row < 0) return {};
  std::string out = "\x1b[0m";
  for (int row = 0; row <= last_row; ++row) {
    // A blank row above the last shown one gives -1 here, so only its line end is written.
    const int last_column = LastShownColumn(view, row, options);
    // Matches the reset that opens the text or closed the row before, so plain cells at the start
    // need no sequence.
    CellStyle pen{};
    for (int column = 0; column <= last_column; ++column) {
      const StyledCell cell = StyleCell(view.At(row, column), view, options);
      if (pen != cell.style) {
        if (IsPlainStyle(cell.style)) {
          out += "\x1b[0m";
        } else {
          AppendSgr(out, cell.style, options.vga_truecolor);
        }
        pen = cell.style;
      }
      AppendGlyph(out, cell.glyph);
    }
    // Reset before the line end, so that a scroll does not fill the new line with a colour.
    if (!IsPlainStyle(pen)) out += "\x1b[0m";
    out += "\r\n";
  }
  return out;
}

}  // namespace pc::terminal
