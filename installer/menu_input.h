#pragma once
// What the two menus read: a key reduced to its character (cursor keys whole), or a button press
// with the pointer's cell.

#include <cstdint>

#include "installer/session.h"
#include "kit/input.h"

namespace installer {

namespace input {
inline constexpr uint16_t kTab = 9;
inline constexpr uint16_t kEnter = 13;
inline constexpr uint16_t kEsc = 27;
inline constexpr uint16_t kUp = 0x4800;
inline constexpr uint16_t kDown = 0x5000;
inline constexpr uint16_t kLeftButton = kit::kLeftButtonPress;
inline constexpr uint16_t kRightButton = kit::kRightButtonPress;
}  // namespace input

struct MenuInput {
  uint16_t code = 0;
  int row = 0;  // the pointer's cell at a button press
  int column = 0;
};

// Shows the pointer while it waits, and hides it again before returning.
MenuInput ReadMenuInput(Session& session);

}  // namespace installer
