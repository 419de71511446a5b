#pragma once
// The browser's command numbers, and its key table.

#include <vector>

#include "kit/command_processor.h"

namespace viewer {

using kit::Command;

namespace command {
inline constexpr Command kQuit = 4;
inline constexpr Command kError = 5;
inline constexpr Command kMouseReleased = 6;
inline constexpr Command kLeftEdge = 8;
inline constexpr Command kRightEnd = 9;
inline constexpr Command kLeft = 10;
inline constexpr Command kRight = 11;
inline constexpr Command kLineUp = 12;
inline constexpr Command kLineDown = 13;
inline constexpr Command kLeft10 = 16;
inline constexpr Command kRight10 = 17;
inline constexpr Command kPageUp = 18;
inline constexpr Command kPageDown = 19;
inline constexpr Command kTop = 22;
inline constexpr Command kEnd = 23;
inline constexpr Command kHelp = 31;
inline constexpr Command kSetMarker = 60;   // to 69
inline constexpr Command kJumpMarker = 70;  // to 79
inline constexpr Command kBlockBegin = 81;
inline constexpr Command kBlockEndAfterTop = 82;
inline constexpr Command kBlockEndAfterWindow = 83;
inline constexpr Command kShowBlock = 84;
inline constexpr Command kWriteBlock = 86;
inline constexpr Command kJumpBlockBegin = 98;
inline constexpr Command kJumpBlockEnd = 99;
inline constexpr Command kGoToLine = 100;
inline constexpr Command kFind = 103;
inline constexpr Command kFindAgain = 105;
inline constexpr Command kHex = 106;
inline constexpr Command kTabs = 107;
inline constexpr Command kStripHighBit = 111;
inline constexpr Command kOtherFile = 112;
inline constexpr Command kPrintBlock = 118;
inline constexpr Command kMousePressed = 134;
inline constexpr Command kMouseHeld = 135;
inline constexpr Command kFirstOwnerCommand = 200;  // 200 and above end Process for the owner
}  // namespace command

// The browser's own bindings; the mouse's press and held codes only when there is a mouse.
std::vector<kit::KeyBinding> BrowserKeyTable(bool with_mouse);

// Room for further bindings, in the bytes a stored table counts.
inline constexpr size_t kKeyTableRoom = 40;

}  // namespace viewer
