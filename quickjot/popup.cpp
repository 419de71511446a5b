// The pop-up routine the kernel calls: the interrupted program's screen under the window is kept
// and given back, with its cursor, when the notepad closes.

#include "quickjot/notepad.h"

namespace quickjot {

namespace {
bool IsEightyColumnText(uint8_t mode) { return mode == 2 || mode == 3 || mode == 7; }
}  // namespace

void Notepad::RunPopup() {
  screen_.DetectDisplay();
  uint8_t mode = screen_.VideoMode();
  pc::Point cursor = screen_.Cursor();
  screen_.HideCursor();
  writer().Save(FrameOf(window_), screen_save_);
  if (IsEightyColumnText(mode)) {
    DrawNoteWindow();
    EditNote();
  } else {
    keys_.ErrorBeep();
  }
  writer().Restore(FrameOf(window_), screen_save_);
  screen_.SetCursor(cursor);
  note_.insertMode = 0;
  screen_.SetModeCursor(false);
}

}  // namespace quickjot
