#pragma once
// Paints the PC's screen into an xterm-compatible terminal. Each frame is one byte string that
// sends only the cells that changed since the last one, inside synchronized output (?2026), then
// the cursor's position, shape (DECSCUSR) and visibility. The picture sits at the top left of a
// larger terminal; a terminal smaller than 80 x 25 gets a notice instead, and a graphics mode a
// blank screen with a one-line notice. The front end's own line of text (a notice, a hint) goes on
// the row below the picture when the terminal has one, else over the picture's top or bottom row
// (the one farther from the PC's cursor), and never into the view itself: once it goes, the PC's
// cells are all there again. No I/O: the caller writes the bytes.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/frontend/terminal/screen_style.h"
#include "platform/machine/display.h"

namespace pc::terminal {

class TerminalRenderer {
 public:
  explicit TerminalRenderer(StyleOptions options) : options_(options) {}

  // The terminal's size in cells. A change repaints everything; 0 means unknown (80 x 25 assumed).
  void SetTerminalSize(int columns, int rows);

  // What the terminal shows is no longer known (it was cleared, resumed, or is new): the next
  // frame repaints everything.
  void Invalidate();

  // The bytes that bring the terminal from its last frame to this view with the front end's
  // `line` (none when empty); empty when nothing would change.
  std::string Frame(const DisplayView& view, std::string_view line = {});

  bool TooSmall() const { return columns_ < DisplayView::kColumns || rows_ < DisplayView::kRows; }
  // Whether the front end's line has a row of its own below the picture.
  bool HasRowBelow() const { return rows_ > DisplayView::kRows; }

 private:
  using Grid = std::array<StyledCell, DisplayView::kColumns * DisplayView::kRows>;
  struct Cursor {
    bool visible = false;
    int row = 0;
    int column = 0;
    CursorShape shape = CursorShape::kUnderline;
    bool operator==(const Cursor&) const = default;
  };

  void BuildGrid(const DisplayView& view, Grid& grid, Cursor& cursor) const;
  std::string TooSmallNotice() const;
  void MoveTo(std::string& out, int row, int column);
  void Paint(std::string& out, int row, int column, const StyledCell& cell);
  void PaintLineBelow(std::string& out, const DisplayView& view, std::string_view line);

  StyleOptions options_;
  DisplayView last_view_{};  // the view of the last frame, to skip the work when it is the same
  bool have_last_view_ = false;
  int columns_ = DisplayView::kColumns;
  int rows_ = DisplayView::kRows;
  bool repaint_all_ = true;
  bool showing_notice_ = false;
  std::string line_below_;  // the front end's line as painted below the picture
  Grid shown_{};
  std::optional<Cursor> shown_cursor_;
  std::optional<CellStyle> pen_;  // the terminal's current SGR state, when known
  int at_row_ = -1;               // the terminal's cursor while painting; -1 when unknown
  int at_column_ = -1;
};

}  // namespace pc::terminal
