#pragma once
// The message rows under the panel (rows 20 and 21, from column 13) and the help line.

#include <string_view>

#include "kit/screen_writer.h"

namespace installer {

// 60 blanks in the panel's colour.
void ClearMessageRow(kit::ScreenWriter& screen, int row);
void WriteMessage(kit::ScreenWriter& screen, int row, std::string_view text);

// The help line as start-up writes it (from column 20) and centred, as it stands after a prompt.
inline constexpr char kMenuHelp[] = "TAB, UpArrow, DnArrow to move.  ENTER to choose.";
inline constexpr char kPathHelp[] = "Enter Path - CR to accept; ESC to quit.";
void WriteStartHelpLine(kit::ScreenWriter& screen);
void WriteCentredHelpLine(kit::ScreenWriter& screen, std::string_view text);

}  // namespace installer
