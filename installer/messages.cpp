/*
 * Writes the messages and the help line in their fixed places and colours. WriteMessage does not
 * blank the rest of its row, so a shorter text needs the row cleared first.
 */
#include "installer/messages.h"

#include "installer/screen_layout.h"

namespace installer {

void ClearMessageRow(kit::ScreenWriter& screen, int row) {
  screen.Fill(row, kMessageColumn, kMessageWidth, ' ', colour::kPanel);
}

void WriteMessage(kit::ScreenWriter& screen, int row, std::string_view text) {
  screen.Write(row, kMessageColumn, text, colour::kMessage);
}

void WriteStartHelpLine(kit::ScreenWriter& screen) {
  screen.Write(kHelpRow, 20, kMenuHelp, colour::kHelpLine);
}

void WriteCentredHelpLine(kit::ScreenWriter& screen, std::string_view text) {
  screen.WriteCentred(kHelpRow, 1, 80, text, colour::kHelpLine);
}

}  // namespace installer
