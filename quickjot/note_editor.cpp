// The note window and the editor's key loop.

#include "kit/keyboard.h"
#include "quickjot/notepad.h"

namespace quickjot {

namespace {
// Bit 10 stands for the first key in the field editor's tables and bit 0 for the last, so 0x0607
// sets bits 10, 9, 2, 1 and 0. Left and Right are not among them and come back as edge signals
// instead.
constexpr StopKeys kNoteStops{0x0607, 0x07FF};  // Down Up PgUp PgDn Enter; F1-F10 Esc
constexpr std::string_view kKeyLine =
    "F1=Help  F3=Save  F4=Retrieve  F5=Print  F10=Unload  ESC=Quit";
}  // namespace

Notepad::Notepad(pc::dos::ProcessContext& context)
    : context_(context), screen_(context.machine, colours_), keys_(context.machine) {}

void Notepad::WindowTextArea::ScrollUp(int row, int height) {
  notepad_.writer().ScrollUp(TextRowsOf(notepad_.window_, row, height), 1,
                             notepad_.colours_.Normal());
}

void Notepad::WindowTextArea::ScrollDown(int row, int height) {
  notepad_.writer().ScrollDown(TextRowsOf(notepad_.window_, row, height), 1,
                               notepad_.colours_.Normal());
}

void Notepad::WindowTextArea::ShowRow(int row, std::string_view text) {
  NoteWindow& w = notepad_.window_;
  // The whole row is blanked first so that a shorter text leaves nothing of the old one behind.
  notepad_.writer().FillRect(TextRowsOf(w, row, 1), ' ', notepad_.colours_.Normal());
  if (!text.empty()) {
    // Cut to the window's width to keep a long line off the frame.
    notepad_.screen_.PrintAt({w.top + 1 + row, w.left + 1}, text.substr(0, w.textWidth),
                             notepad_.colours_.Normal());
  }
}

void Notepad::WindowTextArea::BlankFrom(int row, int index) {
  NoteWindow& w = notepad_.window_;
  notepad_.writer().Fill(w.top + 1 + row, w.left + 1 + index, w.textWidth - index, ' ',
                         notepad_.colours_.Normal());
}

void Notepad::BlankTextArea(uint8_t attribute) {
  writer().FillRect(TextRowsOf(window_, 0, window_.textHeight), ' ', attribute);
}

void Notepad::DrawFrameAndTitles() {
  writer().DrawFrame(FrameOf(window_), kit::kDoubleFrame, colours_.Normal());
  screen_.PrintAt({window_.top, window_.left + 1}, "Lumenary", colours_.Bright());
  constexpr std::string_view kTitle = "Quickjot";
  // The title ends one cell before the right edge, which leaves the frame's corner visible.
  screen_.PrintAt({window_.top, window_.right - static_cast<int>(kTitle.size())}, kTitle,
                  colours_.Bright());
}

void Notepad::DrawNoteWindow() {
  DrawFrameAndTitles();
  screen_.CentreKeyLine(window_.bottom, window_.left, window_.right, 2, kKeyLine,
                        colours_.brightForeground, colours_.background);
  // The other key names of the centred line.
  writer().WriteAttributes(window_.bottom, window_.left + 16, 2, colours_.Reverse());
  // These offsets are worked out by hand. "F4" is at index 18 of kKeyLine and the centred line
  // begins at left + 7, which gives 25. A change to the key line or to the window's width means
  // working out all five again.
  writer().WriteAttributes(window_.bottom, window_.left + 25, 2, colours_.Reverse());
  writer().WriteAttributes(window_.bottom, window_.left + 38, 2, colours_.Reverse());
  writer().WriteAttributes(window_.bottom, window_.left + 48, 3, colours_.Reverse());
  writer().WriteAttributes(window_.bottom, window_.left + 60, 3, colours_.Reverse());
  RedrawText();
}

// Each pass edits one line until the field editor stops, tidies that line and then acts on the
// reason for stopping. The handlers pass their result on through note_ and window_, from which the
// next pass takes the line, column and insert mode.
void Notepad::EditNote() {
  for (;;) {
    // The field takes its origin from the screen cursor, so this has to come before EditLine and
    // point at the first text column; the position within the line is passed separately.
    screen_.SetCursor({window_.top + 1 + note_.currentLine - window_.firstLine, window_.left + 1});
    screen_.RestoreCursorShape();
    NoteLine& line = note_.lines[note_.currentLine];
    kit::EditEnd end = EditLine(line, kTextWidth, kNoteStops, true, colours_.foreground,
                                colours_.background, note_.column, note_.insertMode);
    screen_.HideCursor();
    // Trimming comes before the handlers, so they see the line as it will be kept. The column is
    // not adjusted and may now lie beyond the end of the text.
    TrimLine(line);
    if (end.reason == kit::EditEnd::Reason::kLineFull) {
      editing_.WrapLine();
    } else {
      // The stop keys, and Left, Right or Backspace at an edge of the line.
      switch (end.key.code()) {
        case kit::key::kEsc.code(): return;
        case kit::key::kF1.code(): HelpScreen(); break;
        case kit::key::kF3.code(): SaveDialog(); break;
        case kit::key::kF4.code(): ListDialog(); break;
        case kit::key::kF5.code(): PrintNote(); break;
        // Line number and column stay as they are, so editing goes on in the newly opened line, or
        // after F7 in the line that moved up.
        case kit::key::kF6.code(): editing_.InsertLine(note_.currentLine); break;
        case kit::key::kF7.code(): editing_.DeleteLine(note_.currentLine); break;
        case kit::key::kF9.code():
          ClearNote();
          DrawNoteWindow();
          break;
        case kit::key::kF10.code():
          // Leaves the editor just when the unload is confirmed; with no callback set, F10 does
          // nothing.
          if (confirm_unload_ && confirm_unload_()) return;
          break;
        case kit::key::kUp.code():
          // Type-ahead is dropped here and not inside LineUp and LineDown, because WrapLine and
          // SplitLine also call LineDown while the user is typing, and the keys waiting then are
          // text.
          kit::FlushKeys(machine());
          editing_.LineUp();
          break;
        case kit::key::kDown.code():
          kit::FlushKeys(machine());
          editing_.LineDown();
          break;
        case kit::key::kPgUp.code():
          kit::FlushKeys(machine());
          editing_.PageUp();
          break;
        case kit::key::kPgDn.code():
          kit::FlushKeys(machine());
          editing_.PageDown();
          break;
        case kit::key::kRight.code(): editing_.RightAtEnd(); break;
        case kit::key::kLeft.code(): editing_.LeftAtStart(); break;
        case kit::key::kBackspace.code(): editing_.JoinWithPrevious(); break;
        case kit::key::kEnter.code(): editing_.SplitLine(); break;
        default: break;  // F2, F8
      }
    }
    // A column past the last position (a full line's signal) is brought back inside the field.
    if (note_.column > kTextWidth - 1) note_.column = kTextWidth - 1;
  }
}

}  // namespace quickjot
