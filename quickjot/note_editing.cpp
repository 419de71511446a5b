/*
 * Keeps the note's lines, the cursor and the window's first line in step, and carries each change
 * over to the screen through the TextArea. Small changes scroll and rewrite the rows concerned,
 * while paging redraws them all. WrapLine and JoinWithPrevious take text out of a line and hand it
 * to Reflow, which spreads it over the following lines with InsertLine and TrimLine. Lines are
 * counted from the start of the note and become rows by subtracting firstLine, so firstLine has to
 * be right before anything is drawn.
 */
#include "quickjot/note_editing.h"

#include <string>

namespace quickjot {

namespace {
constexpr int kLastLine = kNoteLines - 1;
}

void NoteEditing::ClearNote() {
  for (NoteLine& line : note_.lines) line.fill('\0');
  note_.description.fill('\0');
  note_.noteNumber = 0;
  note_.currentLine = 0;
  note_.column = 0;
  window_.firstLine = 0;
}

void NoteEditing::ShowLine(int line) {
  if (IsVisible(line)) area_.ShowRow(RowOf(line), TextOf(note_.lines[line]));
}

void NoteEditing::RedrawText() {
  for (int row = 0; row < window_.textHeight; ++row) {
    int line = window_.firstLine + row;
    area_.ShowRow(row, line < kNoteLines ? TextOf(note_.lines[line]) : std::string_view{});
  }
}

void NoteEditing::LineDown() {
  if (note_.currentLine == kLastLine) {
    area_.Beep();
    return;
  }
  ++note_.currentLine;
  if (RowOf(note_.currentLine) >= window_.textHeight) {
    ++window_.firstLine;
    area_.ScrollUp(0, window_.textHeight);
    ShowLine(note_.currentLine);
  }
}

void NoteEditing::LineUp() {
  if (note_.currentLine == 0) {
    area_.Beep();
    return;
  }
  --note_.currentLine;
  if (note_.currentLine < window_.firstLine) {
    --window_.firstLine;
    area_.ScrollDown(0, window_.textHeight);
    ShowLine(note_.currentLine);
  }
}

void NoteEditing::PageUp() {
  note_.currentLine = static_cast<int16_t>(std::max(0, note_.currentLine - window_.textHeight));
  window_.firstLine = static_cast<int16_t>(std::max(0, window_.firstLine - window_.textHeight));
  RedrawText();
}

void NoteEditing::PageDown() {
  note_.currentLine =
      static_cast<int16_t>(std::min(kLastLine, note_.currentLine + window_.textHeight));
  // The window stops where its last row shows the last line: with 14 rows, firstLine goes no
  // higher than 26.
  window_.firstLine = static_cast<int16_t>(
      std::min(kNoteLines - window_.textHeight, window_.firstLine + window_.textHeight));
  RedrawText();
}

void NoteEditing::InsertLine(int k) {
  // Copies from the bottom up so that no line is overwritten before it has moved. The last line's
  // text drops out of the note.
  for (int i = kLastLine; i > k; --i) note_.lines[i] = note_.lines[i - 1];
  note_.lines[k].fill('\0');
  if (IsVisible(k)) {
    // Scrolls just the rows from k down: with firstLine 5, 14 rows and k 10, that is 9 rows
    // starting at row 5.
    area_.ScrollDown(RowOf(k), window_.firstLine + window_.textHeight - k);
  }
}

void NoteEditing::DeleteLine(int k) {
  for (int i = k; i < kLastLine; ++i) note_.lines[i] = note_.lines[i + 1];
  note_.lines[kLastLine].fill('\0');
  if (IsVisible(k)) {
    area_.ScrollUp(RowOf(k), window_.firstLine + window_.textHeight - k);
    int bottom_line = window_.firstLine + window_.textHeight - 1;
    // The scroll leaves the bottom row blank, although a line from below the window has now moved
    // into it.
    if (bottom_line < kNoteLines) ShowLine(bottom_line);
  }
}

// Each pass puts the carried text in front of one line and carries on whatever that line has to
// give up. It ends when nothing is carried or the note has no more lines.
void NoteEditing::Reflow(int start, std::string_view carried_text) {
  std::string carried(carried_text);
  for (int i = start; i < kNoteLines && !carried.empty(); ++i) {
    NoteLine& line = note_.lines[i];
    if (carried.back() != ' ' && line[0] != ' ') carried += ' ';
    // An empty line ends a paragraph: in insert mode it is pushed down instead of being filled.
    if (line[0] == '\0' && note_.insertMode) InsertLine(i);
    std::string text(TextOf(line));
    if (carried.size() + text.size() < static_cast<size_t>(kTextWidth)) {
      SetText(line, carried + text, kTextWidth);
      carried.clear();
    } else {
      // Highest index at which the line's own text may be cut. With 5 characters carried it is 66,
      // so the joined line comes to at most 71.
      int limit = kTextWidth - static_cast<int>(carried.size()) - 2;
      int blank = -1;
      for (int k = std::min(limit, static_cast<int>(text.size()) - 1); k > 0; --k) {
        if (text[k] == ' ') {
          blank = k;
          break;
        }
      }
      if (blank > 0) {
        SetText(line, carried + text.substr(0, blank), kTextWidth);
        // The blank at the cut is dropped here; the next pass puts a separating one back where it
        // is needed.
        carried = text.substr(blank + 1);
      } else {
        // The carried word alone fills a line: it gets a line of its own. A word of a full
        // line's length with the separating blank appended would not fit; the blank goes.
        InsertLine(i);
        while (carried.size() > static_cast<size_t>(kTextWidth) && carried.back() == ' ') {
          carried.pop_back();
        }
        SetText(line, carried, kTextWidth);
        carried.clear();
      }
    }
    TrimLine(line);
    ShowLine(i);
  }
}

// Moves the text after the last blank to the next line. The cursor goes along if it stood behind
// that blank, and a line without a blank is left whole.
void NoteEditing::WrapLine() {
  int current = note_.currentLine;
  // There is no line below to take a word, so the cursor is merely held at the last position.
  if (current == kLastLine) {
    if (note_.column >= kTextWidth) {
      note_.column = kTextWidth - 1;
      area_.Beep();
    }
    return;
  }
  NoteLine& line = note_.lines[current];
  std::string text(TextOf(line));
  int blank = -1;
  for (int i = std::min(kTextWidth - 1, static_cast<int>(text.size()) - 1); i >= 1; --i) {
    if (text[i] == ' ') {
      blank = i;
      break;
    }
  }
  if (blank > 0) {
    if (IsVisible(current)) area_.BlankFrom(RowOf(current), blank);
    std::string carried = text.substr(blank + 1);
    SetText(line, std::string_view(text).substr(0, blank));
    Reflow(current + 1, carried);
    if (note_.column < blank) return;
    LineDown();
    // The column is counted anew from the first carried character: a cursor at 73 with the blank
    // at 60 lands at 73 - 61 = 12.
    note_.column = static_cast<int16_t>(note_.column - (blank + 1));
    if (note_.column < 0) {
      // The cursor stood on the blank itself: it stays at the end of the shortened line.
      note_.currentLine = static_cast<int16_t>(current);
      if (note_.currentLine < window_.firstLine) {
        window_.firstLine = note_.currentLine;
        RedrawText();
      }
      note_.column = static_cast<int16_t>(TextLength(line));
    }
    return;
  }
  if (note_.column < kTextWidth - 1) return;
  note_.column = 0;
  LineDown();
  if (note_.insertMode) InsertLine(note_.currentLine);
}

void NoteEditing::JoinWithPrevious() {
  area_.FlushKeys();
  if (note_.currentLine == 0) {
    area_.Beep();
    return;
  }
  int above = note_.currentLine - 1;
  std::string previous(TextOf(note_.lines[above]));
  // Removing the line above moves the current line up into its place, and the saved text is then
  // put in front of it.
  DeleteLine(above);
  note_.currentLine = static_cast<int16_t>(above);
  if (note_.currentLine < window_.firstLine) {
    window_.firstLine = note_.currentLine;
    RedrawText();
  }
  note_.column = static_cast<int16_t>(previous.size());
  // Reflow would add a separating blank to an empty line or, in insert mode, push it down, so the
  // text is stored directly.
  if (note_.lines[above][0] == '\0') {
    SetText(note_.lines[above], previous, kTextWidth);
    ShowLine(above);
  } else {
    Reflow(above, previous);
  }
  if (note_.column > kTextWidth - 1) note_.column = kTextWidth - 1;
}

void NoteEditing::SplitLine() {
  int left = note_.currentLine;
  int old_column = note_.column;
  std::string text(TextOf(note_.lines[left]));
  // The cursor can stand beyond the end of the text, where substr would throw.
  std::string taken = old_column < static_cast<int>(text.size()) ? text.substr(old_column) : "";
  note_.column = 0;
  // Moving down first lets the window scroll, so the line opened next is already in view.
  LineDown();
  if (!note_.insertMode || left == kLastLine) return;
  InsertLine(note_.currentLine);
  SetText(note_.lines[note_.currentLine], taken, kTextWidth);
  if (old_column < static_cast<int>(text.size())) {
    SetText(note_.lines[left], std::string_view(text).substr(0, old_column));
  }
  ShowLine(left);
  ShowLine(note_.currentLine);
}

void NoteEditing::RightAtEnd() {
  area_.FlushKeys();
  LineDown();
  note_.column = 0;
}

void NoteEditing::LeftAtStart() {
  area_.FlushKeys();
  if (note_.currentLine == 0) {
    area_.Beep();
    return;
  }
  LineUp();
  note_.column = kTextWidth - 1;
}

}  // namespace quickjot
