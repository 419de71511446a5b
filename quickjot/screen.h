#pragma once
// What the notepad adds to the kit's screen writer: texts that leave the BIOS cursor after them,
// centred and keyed texts, its cursor shapes, and the display found at each pop-up (the writer
// then waits for the horizontal retrace on a colour adapter). Everything else it shows, it draws
// with the writer itself. Rows and columns count from 1.

#include <cstdint>
#include <string_view>

#include "kit/screen_writer.h"
#include "platform/knowledge/screen_point.h"
#include "platform/machine/program_machine.h"
#include "quickjot/colour_set.h"
#include "quickjot/note_window.h"

namespace quickjot {

struct DisplaySetup {
  uint8_t page = 0;
  uint8_t cursorStart = 6;
  uint8_t cursorEnd = 7;
};

// The note window's frame, and `count` of its text rows from text row `first` (0 the top one).
kit::Rect FrameOf(const NoteWindow& window);
kit::Rect TextRowsOf(const NoteWindow& window, int first, int count);

class Screen {
 public:
  // Key names are picked out in the colour set's reverse attribute.
  Screen(pc::ProgramMachine& machine, const ColourSet& colours)
      : machine_(machine), writer_(machine), colours_(colours) {}

  kit::ScreenWriter& writer() { return writer_; }

  bool IsColourDisplay();
  void DetectDisplay();
  uint8_t VideoMode();

  // Both leave the cursor on the cell after the text, running on into the next row.
  void PrintAt(pc::Point at, std::string_view text, uint8_t attribute);
  // At the cursor; a text that does not fit before the end of the screen scrolls it up first.
  void PrintAtCursor(std::string_view text, uint8_t attribute);

  // The cursor of the first page (where the notepad draws).
  void SetCursor(pc::Point at);
  pc::Point Cursor();
  void HideCursor();
  void RestoreCursorShape();
  void SetModeCursor(bool insert);
  void UnderlineCursor();

  // The text alone, centred between the columns `left` and `right`, which stay as they are.
  void CentreText(int row, int left, int right, std::string_view text, int foreground,
                  int background);
  void CentreKeyLine(int row, int left, int right, int key_length, std::string_view text,
                     int foreground, int background);
  // The first `key_length` characters in the reverse attribute, the rest in the colours given.
  void KeyedText(pc::Point at, int key_length, std::string_view text, int foreground,
                 int background);

 private:
  void PlaceCursorAfter(pc::Point at, size_t length);

  pc::ProgramMachine& machine_;
  kit::ScreenWriter writer_;
  const ColourSet& colours_;
  DisplaySetup setup_;
  bool colour_ = true;
};

}  // namespace quickjot
