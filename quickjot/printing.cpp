// F5: the whole note on the first parallel printer, through the BIOS printer service.

#include "platform/bios/bios_calls.h"
#include "quickjot/notepad.h"

namespace quickjot {

namespace {
constexpr int kPrinterPort = 0;  // LPT1
constexpr char kFormFeed = 0x0C;
}  // namespace

// A line feed goes out as CR LF; everything else, tabs and backspaces included, unchanged. The
// status of each character is not looked at: an off-line printer only makes each one wait.
void Notepad::PrinterText(std::string_view text) {
  for (char c : text) {
    if (c == '\n') pc::bios::PrintChar(machine(), kPrinterPort, '\r');
    pc::bios::PrintChar(machine(), kPrinterPort, static_cast<uint8_t>(c));
  }
}

void Notepad::PrintNote() {
  const NoteWindow& w = window_;
  DrawFrameAndTitles();
  BlankTextArea(colours_.Normal());
  int middle = w.top + w.textHeight / 2;
  screen_.CentreText(middle - 1, w.left, w.right,
                     "Get printer ready and press SPACE to begin printing.",
                     colours_.brightForeground, colours_.background);
  screen_.CentreText(middle + 1, w.left, w.right, "Press ESC to abort.", colours_.brightForeground,
                     colours_.background);
  if (keys_.ReadKey() == kit::key::kEsc) {
    DrawNoteWindow();
    return;
  }
  BlankTextArea(colours_.Normal());
  screen_.CentreText(middle, w.left, w.right, "Printing...", colours_.brightForeground,
                     colours_.background);
  for (const NoteLine& line : note_.lines) PrinterText(std::string(TextOf(line)) + "\n");
  PrinterText(std::string_view(&kFormFeed, 1));
  DrawNoteWindow();
}

}  // namespace quickjot
