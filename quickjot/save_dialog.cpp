// F3: the note is saved under a description as a numbered file.

#include "quickjot/notepad.h"

namespace quickjot {

namespace {
constexpr StopKeys kDescriptionStops{0x0001, 0x0001};  // Enter; Esc
}

void Notepad::SaveDialog() {
  const NoteWindow& w = window_;
  DrawFrameAndTitles();
  writer().DrawFrame({w.top + 4, w.left + 1, w.top + 10, w.left + w.textWidth}, kit::kSingleFrame,
                     colours_.Reverse());
  writer().FillRect({w.top + 5, w.left + 2, w.top + 9, w.right - 2}, ' ', colours_.Reverse());
  screen_.CentreText(w.top + 6, w.left, w.right, "Type description of your note.",
                     colours_.background, colours_.foreground);
  int field_width = w.textWidth - 10;
  const pc::Point field{w.top + 8, w.left + 6};
  writer().Fill(field.row, field.column, field_width, ' ', colours_.Alert());
  // A retrieved description may be longer than the field: only what fits is shown.
  screen_.PrintAt(field, TextOf(note_.description).substr(0, static_cast<size_t>(field_width)),
                  colours_.Alert());
  screen_.SetCursor(field);
  screen_.RestoreCursorShape();

  std::string before(TextOf(note_.description));
  int16_t position = 0;
  kit::EditEnd end =
      EditLine(note_.description, field_width, kDescriptionStops, false, colours_.foreground,
               colours_.alertBackground, position, note_.insertMode);
  screen_.HideCursor();
  if (end.key == kit::key::kEsc || TextLength(note_.description) == 0) {
    DrawNoteWindow();
    return;
  }

  bool saved = false;
  bool counted = true;
  if (TextOf(note_.description) != before || note_.noteNumber == 0) {
    // A new note never replaces a file. Its number becomes the note's own only once the file is
    // written; until then it has none, so that saving it again under the same description still
    // makes a new note instead of rewriting the note it was started from.
    std::optional<NewNote> written = WriteNewNote();
    note_.noteNumber = written ? written->number : int16_t{0};
    saved = written.has_value();
    counted = !written || written->counted;
  } else {
    saved = WriteNote(NotePath(note_.noteNumber));
  }
  if (saved) NoteIsKept();
  // The note is on disk either way; a settings file that could not be rewritten keeps the number
  // before it, and the next new note passes over the numbers taken since.
  if (!saved || !counted) {
    screen_.CentreText(w.top + 6, w.left, w.right,
                       saved ? "Note saved, but the settings file could not be updated!"
                             : "Unable to successfully save your note!",
                       colours_.background, colours_.foreground);
    screen_.CentreText(w.top + 7, w.left, w.right,
                       "Could be full disk, disk error, or nonexistent directory.",
                       colours_.background, colours_.foreground);
    screen_.CentreText(w.top + 10, w.left, w.right, "Press SPACE to continue.", colours_.background,
                       colours_.foreground);
    keys_.ReadKey();
  }
  DrawNoteWindow();
}

}  // namespace quickjot
