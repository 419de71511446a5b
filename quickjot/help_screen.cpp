// F1: the function keys, until any key is pressed.

#include "quickjot/notepad.h"

namespace quickjot {

namespace {
constexpr std::string_view kVersion = "2.01";
constexpr std::array<std::string_view, 8> kHelpLines = {
    " F3   saves your note.",
    " F4   retrieves a note you have saved.",
    " F5   prints your note.",
    " F6   inserts a line.",
    " F7   deletes a line.",
    " F9   clears the whole note.",
    " F10  unloads Quickjot from memory.",
    " ESC  exits, leaving Quickjot in memory.",
};
}  // namespace

// Borrows the note window for the help text. Nothing here changes the note, so closing needs no
// more than a redraw from the buffer.
void Notepad::HelpScreen() {
  const NoteWindow& w = window_;
  writer().DrawFrame(FrameOf(w), kit::kDoubleFrame, colours_.Normal());
  screen_.CentreText(w.top, w.left, w.right, " Quickjot  -  v" + std::string(kVersion),
                     colours_.brightForeground, colours_.background);
  BlankTextArea(colours_.Normal());
  for (size_t i = 0; i < kHelpLines.size(); ++i) {
    // The first five characters of a help string hold the key name and its blanks, as in " F10 ",
    // which matches the 5 passed here.
    screen_.KeyedText({w.top + 4 + static_cast<int>(i), w.left + 15}, 5, kHelpLines[i],
                      colours_.foreground, colours_.background);
  }
  screen_.CentreText(w.bottom, w.left, w.right, " Press any key to return to notepad. ",
                     colours_.brightForeground, colours_.background);
  // The key is thrown away, so it neither types into the note nor starts a function.
  keys_.ReadKey();
  DrawNoteWindow();
}

}  // namespace quickjot
