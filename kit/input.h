#pragma once
// Reading the keyboard and the mouse together: whichever has something first.

#include <optional>

#include "kit/key.h"
#include "kit/mouse.h"
#include "platform/knowledge/screen_point.h"
#include "platform/machine/program_machine.h"

namespace kit {

// A key, or a mouse event as its Key (mouse.h) with the pointer's cell.
struct KeyOrMouse {
  Key key;
  std::optional<pc::Point> cell;  // for a mouse event only; 1-based
};

// Waits for a key or a mouse event; `mouse` may be null or absent (keys only).
KeyOrMouse ReadKeyOrMouse(pc::ProgramMachine& machine, Mouse* mouse);

// The menus' read: a key, or a press of the left or the right button (mouse_code::kLeftPressed,
// kRightPressed) with the pointer's cell at the press. Other mouse events are passed over.
KeyOrMouse ReadKeyOrButton(pc::ProgramMachine& machine, Mouse* mouse);

}  // namespace kit
