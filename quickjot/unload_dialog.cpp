// F10: the question whether to leave memory, and the refusal when something depends on the notepad.

#include "quickjot/unload_dialog.h"

namespace quickjot {

bool ConfirmUnload(Notepad& notepad, const std::function<int()>& unload_resident) {
  Screen& screen = notepad.screen();
  const NoteWindow& w = notepad.window();
  const ColourSet& colours = notepad.colours();
  notepad.BlankTextArea(colours.Normal());
  // The question sits on the window's middle text row, so it follows the window's position and
  // height.
  screen.CentreText(w.top + w.textHeight / 2, w.left, w.right, "Terminate Quickjot?  (Y/N)",
                    colours.brightForeground, colours.background);
  kit::Key answer = notepad.keys().ReadKey();
  // Upper lets both y and Y confirm; every other key counts as a no and brings the note text back.
  if (answer.Upper() != kit::key::Char('Y')) {
    notepad.RedrawText();
    return false;
  }
  // On success it returns without redrawing, because the notepad is no longer resident and the
  // caller has to end the editor.
  if (unload_resident() == 0) return true;
  notepad.BlankTextArea(colours.Alert());
  screen.CentreText(13, w.left, w.right, "Unable to terminate Quickjot.", colours.brightForeground,
                    colours.alertBackground);
  screen.CentreText(15, w.left, w.right, "Try unloading other programs first.",
                    colours.brightForeground, colours.alertBackground);
  screen.CentreText(17, w.left, w.right, "Press SPACE BAR.", colours.brightForeground,
                    colours.alertBackground);
  // Holds the message until a key arrives, since the redraw that follows paints over it.
  notepad.keys().ReadKey();
  notepad.RedrawText();
  return false;
}

}  // namespace quickjot
