#pragma once
// Where things stand on the installer's screen, and their colours (background * 16 + foreground).

#include <cstdint>

#include "platform/knowledge/screen_point.h"

namespace installer {

namespace colour {
inline constexpr uint8_t kPanel = 0x78;      // the grey panel's text, and blanked message rows
inline constexpr uint8_t kLight = 0x7F;      // the lit edge of a box
inline constexpr uint8_t kMessage = 0x4F;    // messages and prompts
inline constexpr uint8_t kHighlight = 0x4F;  // the picked program
inline constexpr uint8_t kTitleBar = 0x47;   // the red bar
inline constexpr uint8_t kHeading = 0x17;    // the headings over the buttons and lists
inline constexpr uint8_t kTopLine = 0x13;    // the magazine's name and the issue number
inline constexpr uint8_t kHelpLine = 0x1E;   // the bottom row's help text
inline constexpr uint8_t kPathPrompt = 0x79;
inline constexpr uint8_t kPathField = 0x0F;
inline constexpr uint8_t kPathControl = 0x7F;
inline constexpr uint8_t kQuestion = 0x7E;
inline constexpr uint8_t kValue = 0x7E;  // the information window's values
}  // namespace colour

// The two message rows (20 and 21) start here and are blanked 60 columns wide.
inline constexpr int kMessageColumn = 13;
inline constexpr int kMessageWidth = 60;
inline constexpr int kFirstMessageRow = 20;
inline constexpr int kSecondMessageRow = 21;

// The help line.
inline constexpr int kHelpRow = 25;

// The program list: its frame, and entry i at row i + 6.
inline constexpr pc::Point kListTopLeft{.row = 7, .column = 50};
inline constexpr int kListWidth = 26;
inline constexpr int kListHeight = 12;
inline constexpr int kListTextColumn = 52;
inline constexpr int kListRowOffset = 6;
// A click picks a program in these columns.
inline constexpr int kListClickFirst = 53;
inline constexpr int kListClickLast = 75;

// The exit spot: "Esc EXIT" on row 23; a click there acts like Esc.
inline constexpr int kExitRow = 23;
inline constexpr int kExitLastColumn = 10;
inline bool OnExitSpot(pc::Point cell) {
  return cell.row == kExitRow && cell.column >= 1 && cell.column <= kExitLastColumn;
}

// The red bar's text after its arrow, up to column 46.
inline constexpr int kBarRow = 4;
inline constexpr int kBarColumn = 17;
inline constexpr int kBarLastColumn = 46;

}  // namespace installer
