#pragma once
// The note editor's work on the note: moving between lines, opening and removing lines, word wrap,
// joining and splitting lines and pushing words on into the following lines. The screen follows
// through a `TextArea`, which only has to scroll, rewrite and blank text rows, so that this logic
// is the same whether it draws into video memory or into a test's grid.

#include <string_view>

#include "quickjot/note_buffer.h"
#include "quickjot/note_window.h"

namespace quickjot {

// The 14 text rows of the note window (row 0 is the first).
class TextArea {
 public:
  virtual ~TextArea() = default;
  // Rows row .. row + height - 1 move up (down) by one; the row that opens is blank.
  virtual void ScrollUp(int row, int height) = 0;
  virtual void ScrollDown(int row, int height) = 0;
  // Blanks the row and writes the text from its first column.
  virtual void ShowRow(int row, std::string_view text) = 0;
  // Blanks the row from character index `index` to the right edge of the window.
  virtual void BlankFrom(int row, int index) = 0;
  virtual void Beep() = 0;
  // Type-ahead is thrown away before each vertical move.
  virtual void FlushKeys() = 0;
};

class NoteEditing {
 public:
  NoteEditing(NoteBuffer& note, NoteWindow& window, TextArea& area)
      : note_(note), window_(window), area_(area) {}

  void ClearNote();
  void RedrawText();

  void LineUp();
  void LineDown();
  void PageUp();
  void PageDown();
  void InsertLine(int k);
  void DeleteLine(int k);

  // The field editor's signals.
  void WrapLine();          // the line is full
  void JoinWithPrevious();  // Backspace at the start of a line
  void SplitLine();         // Enter
  void RightAtEnd();        // Right at the last position
  void LeftAtStart();       // Left at the start

  // Puts the carried text in front of line `start`; what does not fit moves on, word by word.
  void Reflow(int start, std::string_view carried);

  bool IsVisible(int line) const {
    return line >= window_.firstLine && line < window_.firstLine + window_.textHeight;
  }

 private:
  void ShowLine(int line);
  int RowOf(int line) const { return line - window_.firstLine; }

  NoteBuffer& note_;
  NoteWindow& window_;
  TextArea& area_;
};

}  // namespace quickjot
