/*
 * Builds the table that turns keys and mouse codes into the command numbers TextBrowser::Execute
 * acts on. A fixed list comes first, then the marker digits are added in a loop, and the press and
 * held codes last if asked for. The table is made anew at each call and belongs to the caller.
 */
#include "viewer/browser_commands.h"

#include "kit/mouse.h"

namespace viewer {

std::vector<kit::KeyBinding> BrowserKeyTable(bool with_mouse) {
  using kit::Key;
  using kit::key::Ctrl;
  namespace key = kit::key;
  namespace mouse = kit::mouse_code;
  // An empty second key marks a binding that is complete after one key.
  auto one = [](Key key, Command command) { return kit::KeyBinding{key, std::nullopt, command}; };
  // The first key is given as a plain letter and becomes its Ctrl code here. The second is passed
  // as a whole key, so that it can be a Ctrl code or a plain digit.
  auto two = [](char first, Key second, Command command) {
    return kit::KeyBinding{Ctrl(first), second, command};
  };
  // Several keys may share a command: Up, Ctrl-E and Ctrl-W all move up a line. Ctrl-B, Ctrl-J,
  // Ctrl-K and Ctrl-Q only begin pairs, and a single binding for one of them would clash with its
  // pairs.
  std::vector<kit::KeyBinding> table = {
      one(key::kBreak, command::kQuit),
      one(key::kF1, command::kHelp),
      one(key::kF3, command::kOtherFile),
      one(key::kF7, command::kBlockBegin),
      one(key::kF8, command::kBlockEndAfterTop),
      one(key::kHome, command::kLeftEdge),
      one(key::kUp, command::kLineUp),
      one(key::kPgUp, command::kPageUp),
      one(key::kLeft, command::kLeft),
      one(key::kRight, command::kRight),
      one(key::kEnd, command::kRightEnd),
      one(key::kDown, command::kLineDown),
      one(key::kPgDn, command::kPageDown),
      one(key::kCtrlLeft, command::kLeft10),
      one(key::kCtrlRight, command::kRight10),
      one(key::kCtrlPgDn, command::kEnd),
      one(key::kCtrlPgUp, command::kTop),
      one(Ctrl('A'), command::kLeft10),
      one(Ctrl('C'), command::kPageDown),
      one(Ctrl('D'), command::kRight),
      one(Ctrl('E'), command::kLineUp),
      one(Ctrl('F'), command::kRight10),
      one(Ctrl('H'), command::kHex),  // Backspace too
      one(Ctrl('L'), command::kFindAgain),
      one(Ctrl('R'), command::kPageUp),
      one(Ctrl('S'), command::kLeft),
      one(Ctrl('W'), command::kLineUp),
      one(Ctrl('X'), command::kLineDown),
      one(Ctrl('Z'), command::kLineDown),
      one(key::kEsc, command::kQuit),
      two('B', Ctrl('K'), command::kBlockEndAfterWindow),
      two('J', Ctrl('L'), command::kGoToLine),
      two('K', Ctrl('B'), command::kBlockBegin),
      two('K', Ctrl('H'), command::kShowBlock),
      two('K', Ctrl('K'), command::kBlockEndAfterTop),
      two('K', Ctrl('N'), command::kOtherFile),
      two('K', Ctrl('P'), command::kPrintBlock),
      two('K', Ctrl('W'), command::kWriteBlock),
      two('Q', Ctrl('B'), command::kJumpBlockBegin),
      two('Q', Ctrl('C'), command::kEnd),
      two('Q', Ctrl('D'), command::kRightEnd),
      two('Q', Ctrl('F'), command::kFind),
      two('Q', Ctrl('H'), command::kStripHighBit),
      two('Q', Ctrl('K'), command::kJumpBlockEnd),
      two('Q', Ctrl('R'), command::kTop),
      two('Q', Ctrl('S'), command::kLeftEdge),
      two('Q', Ctrl('T'), command::kTabs),
      one(mouse::kLeftReleased, command::kMouseReleased),
      one(mouse::kRightReleased, command::kQuit),
      one(mouse::kMiddleReleased, command::kHelp),
  };
  // Execute takes ten markers, but only 0 to 3 get keys. For n = 2, Ctrl-K 2 gives command 62 and
  // Ctrl-Q 2 gives 72.
  for (int n = 0; n < 4; ++n) {
    table.push_back(two('K', Key::Character(static_cast<uint8_t>('0' + n)),
                        static_cast<Command>(command::kSetMarker + n)));
    table.push_back(two('Q', Key::Character(static_cast<uint8_t>('0' + n)),
                        static_cast<Command>(command::kJumpMarker + n)));
  }
  // The release codes stand in the fixed list, so they are bound in either case.
  if (with_mouse) {
    table.push_back(one(mouse::kLeftPressed, command::kMousePressed));
    table.push_back(one(mouse::kLeftHeld, command::kMouseHeld));
  }
  return table;
}

}  // namespace viewer
