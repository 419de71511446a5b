#pragma once
// What the menu waits for: a key from the BIOS keyboard service or a click of the left mouse
// button (counted by the mouse driver, so a press between two looks is not lost).

#include <cstdint>

namespace pc {
class Machine;
}

namespace issue {

struct MenuEvent {
  enum class Kind { kKey, kClick };
  Kind kind = Kind::kKey;
  uint16_t key = 0;  // kKey: the key word, scan code high, character low
  int row = 0;       // kClick: the cell, 1-based
  int column = 0;
};

// Key words the menu knows.
namespace menu_key {
inline constexpr uint16_t kUp = 0x4800, kDown = 0x5000, kLeft = 0x4B00, kRight = 0x4D00;
inline constexpr uint16_t kHome = 0x4700, kEnd = 0x4F00, kPgUp = 0x4900, kPgDn = 0x5100;
inline constexpr uint8_t kEnter = 0x0D, kEscape = 0x1B, kTab = 0x09;
inline constexpr uint8_t kShiftTabScan = 0x0F;
}  // namespace menu_key

class MenuInput {
 public:
  explicit MenuInput(pc::Machine& machine) : machine_(machine) {}

  // Resets the mouse driver (a program the menu started may have left its own pointer and
  // handler) and shows the pointer when there is a mouse.
  void Reset();
  void HidePointer();
  void ShowPointer();
  MenuEvent Wait();

 private:
  pc::Machine& machine_;
  bool mouse_ = false;
  bool pointer_shown_ = false;
};

}  // namespace issue
