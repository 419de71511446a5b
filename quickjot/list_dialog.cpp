// F4: the saved notes, ten to a page, to retrieve or delete one.

#include "platform/dos/dos_calls.h"
#include "quickjot/notepad.h"

namespace quickjot {

namespace dos = pc::dos;

namespace {
constexpr int kEntriesPerPage = 10;
constexpr int kBarWidth = 63;
constexpr size_t kFirstLineLimit = 512;
// Keypad digits with Num Lock on.
constexpr uint16_t kPad2 = '2', kPad3 = '3', kPad4 = '4', kPad6 = '6', kPad8 = '8';

struct NoteList {
  // One slot more than a page holds, for the "  More..." row, which is stored with number 0.
  std::array<int16_t, kEntriesPerPage + 1> numbers{};
  int count = 0;
  int selected = 0;
  // True while `found` holds a file that has not been shown yet.
  bool moreFiles = false;
  // Set once the user has gone past a page. It keeps "  More..." on the last page, as the way back
  // to the first, and means a later page has at least that row.
  bool morePage = false;
  bool hasMore = false;  // the page ends in "  More..."
};
}  // namespace

void Notepad::ListDialog() {
  const NoteWindow& w = window_;
  DrawFrameAndTitles();
  NoteList list;
  LoadSettingsIfUnread();
  std::string prefix(TextOf(settings_.prefix));
  std::string pattern = saveDirectory_ + prefix + "*.not";
  pc::FarPtr previous_dta = dos::GetDta(context_);

  // DOS keeps the state of a search in the DTA, so FindNext needs the same record that FindFirst
  // filled. The previous DTA is put back after each step, before anything else runs.
  auto find = [&](bool first) {
    dos::SetDta(context_, findRecordAddress_);
    dos::Result<dos::FindRecord> found =
        first ? dos::FindFirst(context_, pattern, 0) : dos::FindNext(context_);
    dos::SetDta(context_, previous_dta);
    return found;
  };

  dos::Result<dos::FindRecord> found;
  auto start_list = [&] {
    list.morePage = false;
    found = find(true);
    list.moreFiles = found.ok();
  };

  auto show_page = [&] {
    BlankTextArea(colours_.Normal());
    screen_.CentreText(w.top + 1, w.left, w.right,
                       "Note Files You Have Saved:", colours_.brightForeground,
                       colours_.background);
    list.count = 0;
    list.selected = 0;
    // The search runs one file ahead of the page. With 11 notes, ten rows are filled and `found`
    // already holds the eleventh, which makes moreFiles true and adds the "  More..." row.
    while (list.count < kEntriesPerPage && list.moreFiles) {
      // A file whose name carries no note number is not one of the notes.
      if (std::optional<int16_t> number = NoteNumberOf(found.value.name, prefix)) {
        std::string description = FirstLineOf(
            dos::ReadWholeFile(context_, saveDirectory_ + found.value.name, kFirstLineLimit).value);
        screen_.PrintAt({w.top + 3 + list.count, w.left + 6}, description, colours_.Normal());
        list.numbers[list.count++] = *number;
      }
      found = find(false);
      list.moreFiles = found.ok();
    }
    list.hasMore = list.moreFiles || list.morePage;
    if (list.hasMore) {
      screen_.PrintAt({w.top + 3 + list.count, w.left + 6}, "  More...", colours_.Bright());
      list.numbers[list.count++] = 0;
    }
  };

  // Changes the attributes of a row but not its characters, so moving the bar needs no file to be
  // read again.
  auto bar = [&](int entry, uint8_t attribute) {
    writer().WriteAttributes(w.top + 3 + entry, w.left + 6, kBarWidth, attribute);
  };

  start_list();
  show_page();
  for (;;) {
    if (list.count == 0) {
      screen_.CentreText(w.top + 6, w.left, w.right,
                         "No files have been saved.  Press any key to resume.", colours_.foreground,
                         colours_.background);
      keys_.ReadKey();
      break;
    }
    screen_.CentreText(w.bottom - 1, w.left, w.right,
                       "Arrows move, ENTER selects, ESC aborts, F7 deletes note.",
                       colours_.foreground, colours_.background);
    bar(list.selected, colours_.Reverse());
    kit::Key key = keys_.ReadKey();
    bool choose = false;
    switch (key.code()) {
      case kit::key::kDown.code():
      case kit::key::kLeft.code():
      case kPad2:
      case kPad6:
        // Number 0 is the "  More..." row, which was printed bright and goes back to bright.
        bar(list.selected, list.numbers[list.selected] ? colours_.Normal() : colours_.Bright());
        list.selected = (list.selected + 1) % list.count;
        break;
      case kit::key::kUp.code():
      case kit::key::kRight.code():
      case kPad4:
      case kPad8:
        bar(list.selected, list.numbers[list.selected] ? colours_.Normal() : colours_.Bright());
        // Adding count before the subtraction keeps the value from going negative: with 3 rows,
        // row 0 goes to (0 + 3 - 1) % 3 = 2.
        list.selected = (list.selected + list.count - 1) % list.count;
        break;
      case kit::key::kPgDn.code():
      case kPad3:
        if (list.hasMore) {
          // The "  More..." row is the last one, so Page Down takes the same path as Enter on that
          // row.
          list.selected = list.count - 1;
          choose = true;
        }
        break;
      case kit::key::kEnter.code(): choose = true; break;
      case kit::key::kEsc.code(): DrawNoteWindow(); return;
      case kit::key::kF7.code(): {
        screen_.CentreText(w.bottom - 1, w.left, w.right,
                           "Are you sure you want to delete this note?  (Press Y or N)",
                           colours_.foreground, colours_.alertBackground);
        kit::Key answer = keys_.ReadKey();
        int16_t number = list.numbers[list.selected];
        // The number test makes F7 harmless on the "  More..." row, whatever the answer.
        if (answer.Upper() == kit::key::Char('Y') && number != 0) DeleteFiles(NotePath(number));
        // DeleteFiles searches with the same find record and so overwrites this list's search
        // state. The list therefore starts again from the first page, and does so after a refusal
        // as well.
        start_list();
        show_page();
        continue;
      }
      default: break;
    }
    if (!choose) continue;
    int16_t number = list.numbers[list.selected];
    if (number != 0) {
      ReadNote(NotePath(number));
      // Has to follow ReadNote, which clears the note and with it the number.
      note_.noteNumber = number;
      break;
    }
    // "  More...": the next page, or from the first page again after the last.
    list.morePage = true;
    // While files remain, the search simply goes on. Otherwise start_list also resets morePage:
    // with 12 notes, the second page shows two and "  More...", which leads back to the first ten.
    if (!list.moreFiles) start_list();
    show_page();
  }
  DrawNoteWindow();
}

}  // namespace quickjot
