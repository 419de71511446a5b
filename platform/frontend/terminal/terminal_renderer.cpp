#include "platform/frontend/terminal/terminal_renderer.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace pc::terminal {
namespace {

constexpr std::string_view kBeginSynchronized = "\x1b[?2026h";
constexpr std::string_view kEndSynchronized = "\x1b[?2026l";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kResetAndClear = "\x1b[0m\x1b[H\x1b[2J";
constexpr std::string_view kGraphicsNotice =
    "The program switched to a graphics mode, which a text terminal cannot show.";

bool SameView(const DisplayView& a, const DisplayView& b) {
  return a.cells == b.cells && a.text_mode == b.text_mode && a.monochrome == b.monochrome &&
         a.blink_enabled == b.blink_enabled && a.cursor_visible == b.cursor_visible &&
         a.cursor == b.cursor && a.cursor_shape == b.cursor_shape;
}

// Black on light grey, so that the front end's own line reads as the front end's, not the
// program's.
constexpr uint8_t kOwnLineAttribute = 0x70;

// The cells of the front end's line: one blank in from the edge, cut to the row.
Cell OwnLineCell(std::string_view line, int column) {
  const size_t at = static_cast<size_t>(column) - 1;
  const bool in_text = column > 0 && at < line.size();
  return Cell{static_cast<uint8_t>(in_text ? line[at] : ' '), kOwnLineAttribute};
}

// Without a row of its own the line covers the top or the bottom row of the picture, whichever
// is farther from the PC's cursor: what the program asks is where its cursor is (DOS's question,
// a prompt on the console). A program that hides its cursor keeps its title row in the top one.
DisplayView WithLineOverARow(const DisplayView& view, std::string_view line) {
  DisplayView shown = view;
  const bool cursor_above = view.cursor_visible && view.cursor.row < DisplayView::kRows / 2;
  const int row = cursor_above ? DisplayView::kRows - 1 : 0;
  for (int column = 0; column < DisplayView::kColumns; ++column)
    shown.At(row, column) = OwnLineCell(line, column);
  return shown;
}

void AppendCursorPosition(std::string& out, int row, int column) {
  out += "\x1b[";
  out += std::to_string(row + 1);
  out += ';';
  out += std::to_string(column + 1);
  out += 'H';
}

}  // namespace

void TerminalRenderer::SetTerminalSize(int columns, int rows) {
  if (columns <= 0 || rows <= 0) {
    columns = DisplayView::kColumns;
    rows = DisplayView::kRows;
  }
  if (columns == columns_ && rows == rows_) return;
  columns_ = columns;
  rows_ = rows;
  Invalidate();
}

void TerminalRenderer::Invalidate() {
  repaint_all_ = true;
  shown_cursor_.reset();
  pen_.reset();
  at_row_ = at_column_ = -1;
}

void TerminalRenderer::BuildGrid(const DisplayView& view, Grid& grid, Cursor& cursor) const {
  if (!view.text_mode) {
    grid.fill(StyledCell{});
    const int row = DisplayView::kRows / 2;
    const int column = (DisplayView::kColumns - static_cast<int>(kGraphicsNotice.size())) / 2;
    for (size_t i = 0; i < kGraphicsNotice.size(); ++i) {
      grid[row * DisplayView::kColumns + column + i].glyph =
          static_cast<unsigned char>(kGraphicsNotice[i]);
    }
    cursor = Cursor{};
    return;
  }
  for (size_t i = 0; i < grid.size(); ++i) grid[i] = StyleCell(view.cells[i], view, options_);
  cursor.visible = view.cursor_visible && view.cursor.row >= 0 &&
                   view.cursor.row < DisplayView::kRows && view.cursor.column >= 0 &&
                   view.cursor.column < DisplayView::kColumns;
  cursor.row = cursor.visible ? view.cursor.row : 0;
  cursor.column = cursor.visible ? view.cursor.column : 0;
  cursor.shape = cursor.visible ? view.cursor_shape : CursorShape::kUnderline;
}

std::string TerminalRenderer::TooSmallNotice() const {
  const std::vector<std::string> lines = {
      "This terminal is " + std::to_string(columns_) + " x " + std::to_string(rows_) + ".",
      "The PC's screen needs at least 80 x 25.",
      "Please enlarge the window.",
  };
  std::string out;
  out += kBeginSynchronized;
  out += kHideCursor;
  out += kResetAndClear;
  const int top = std::max(0, (rows_ - static_cast<int>(lines.size())) / 2);
  for (size_t i = 0; i < lines.size() && top + static_cast<int>(i) < rows_; ++i) {
    const std::string line = lines[i].substr(0, static_cast<size_t>(columns_));
    AppendCursorPosition(out, top + static_cast<int>(i),
                         std::max(0, (columns_ - static_cast<int>(line.size())) / 2));
    out += line;
  }
  out += kEndSynchronized;
  return out;
}

void TerminalRenderer::MoveTo(std::string& out, int row, int column) {
  if (row == at_row_ && column == at_column_) return;
  AppendCursorPosition(out, row, column);
  at_row_ = row;
  at_column_ = column;
}

void TerminalRenderer::Paint(std::string& out, int row, int column, const StyledCell& cell) {
  MoveTo(out, row, column);
  if (!pen_ || *pen_ != cell.style) {
    AppendSgr(out, cell.style, options_.vga_truecolor);
    pen_ = cell.style;
  }
  AppendGlyph(out, cell.glyph);
  // In the terminal's last column the cursor stays put with a wrap pending; position it anew.
  at_column_ = column + 1 < columns_ ? column + 1 : -1;
}

void TerminalRenderer::PaintLineBelow(std::string& out, const DisplayView& view,
                                      std::string_view line) {
  if (line.empty()) {
    MoveTo(out, DisplayView::kRows, 0);
    out += "\x1b[0m\x1b[2K";
    pen_.reset();
    return;
  }
  for (int column = 0; column < DisplayView::kColumns; ++column)
    Paint(out, DisplayView::kRows, column, StyleCell(OwnLineCell(line, column), view, options_));
}

std::string TerminalRenderer::Frame(const DisplayView& picture, std::string_view line) {
  if (TooSmall()) {
    if (showing_notice_ && !repaint_all_) return {};
    showing_notice_ = true;
    repaint_all_ = false;
    shown_cursor_.reset();
    pen_.reset();
    at_row_ = at_column_ = -1;
    return TooSmallNotice();
  }
  if (showing_notice_) {
    showing_notice_ = false;
    Invalidate();
  }
  const bool below = HasRowBelow();
  const DisplayView view = line.empty() || below ? picture : WithLineOverARow(picture, line);
  const std::string_view wanted_below = below ? line : std::string_view();
  if (!repaint_all_ && have_last_view_ && SameView(view, last_view_) && wanted_below == line_below_)
    return {};
  last_view_ = view;
  have_last_view_ = true;

  Grid wanted;
  Cursor cursor;
  BuildGrid(view, wanted, cursor);

  std::string cells;
  const bool repaint_all = repaint_all_;
  if (repaint_all) {
    cells += kResetAndClear;
    pen_.reset();
    at_row_ = at_column_ = 0;
  }
  for (int row = 0; row < DisplayView::kRows; ++row) {
    for (int column = 0; column < DisplayView::kColumns; ++column) {
      const size_t i = static_cast<size_t>(row * DisplayView::kColumns + column);
      if (repaint_all || wanted[i] != shown_[i]) Paint(cells, row, column, wanted[i]);
    }
  }
  // A cleared terminal has no line below to erase; one without the row has none at all.
  if (below && (wanted_below != line_below_ || (repaint_all && !wanted_below.empty())))
    PaintLineBelow(cells, view, wanted_below);
  line_below_ = wanted_below;
  repaint_all_ = false;
  shown_ = wanted;

  const bool cursor_changed = !shown_cursor_ || *shown_cursor_ != cursor;
  if (cells.empty() && !cursor_changed) return {};

  std::string out;
  out.reserve(cells.size() + 64);
  out += kBeginSynchronized;
  const bool cursor_was_visible = shown_cursor_ && shown_cursor_->visible;
  if (!cells.empty() && cursor_was_visible) out += kHideCursor;  // no cursor flying over the cells
  out += cells;
  if (cursor.visible) {
    MoveTo(out, cursor.row, cursor.column);
    if (!shown_cursor_ || shown_cursor_->shape != cursor.shape || !shown_cursor_->visible) {
      // DECSCUSR 3 is a blinking underline, 1 a blinking block: the PC's cursor blinks.
      out += cursor.shape == CursorShape::kBlock ? "\x1b[1 q" : "\x1b[3 q";
    }
    out += kShowCursor;
  } else {
    out += kHideCursor;
  }
  out += kEndSynchronized;
  shown_cursor_ = cursor;
  return out;
}

}  // namespace pc::terminal
