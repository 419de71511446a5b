// The pop-up routine the kernel calls: the interrupted program's screen under the window is kept
// and given back, with its cursor, when the notepad closes.

#include "quickjot/notepad.h"

namespace quickjot {

namespace {
bool IsEightyColumnText(uint8_t mode) { return mode == 2 || mode == 3 || mode == 7; }
}  // namespace

void Notepad::RunPopup() {
  screen_.DetectDisplay();
  uint8_t mode = screen_.GetVideoMode().first;
  CursorPosition cursor = screen_.GetCursor();
  screen_.HideCursor();
  screen_.SaveRect(screen_save_, window_.left, window_.top, window_.FrameWidth(),
                   window_.FrameHeight());
  if (IsEightyColumnText(mode)) {
    DrawNoteWindow();
    EditNote();
  } else {
    keys_.ErrorBeep();
  }
  screen_.RestoreRect(screen_save_, window_.left, window_.top, window_.FrameWidth(),
                      window_.FrameHeight());
  screen_.GotoXY(cursor.column + 1, cursor.row + 1);
  note_.insertMode = 0;
  screen_.SetModeCursor(false);
}

}  // namespace quickjot
