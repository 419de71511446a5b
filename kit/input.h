#pragma once
// Reading the keyboard and the mouse together: whichever has something first.

#include <cstdint>

#include "kit/key.h"
#include "kit/mouse.h"
#include "platform/machine/program_machine.h"

namespace kit {

struct KeyOrMouse {
  Key code;  // a key, or a mouse code (mouse.h)
  bool from_mouse = false;
  int column = 0;  // the pointer's cell for a mouse code, 1-based
  int row = 0;
};

// Waits for a key or a mouse event; `mouse` may be null or absent (keys only).
KeyOrMouse ReadKeyOrMouse(pc::ProgramMachine& machine, Mouse* mouse);

// A combined key-or-button read for menus: a key comes back as its BIOS key word (character low,
// scan code high); a press of the left button as EF00h and of the right button as EE00h, with the
// pointer's cell at the press. Other mouse events are passed over.
inline constexpr uint16_t kLeftButtonPress = 0xEF00;
inline constexpr uint16_t kRightButtonPress = 0xEE00;
struct KeyOrButton {
  uint16_t code = 0;
  int column = 0;  // for a button, 1-based
  int row = 0;
};
KeyOrButton ReadKeyOrButton(pc::ProgramMachine& machine, Mouse* mouse);

}  // namespace kit
