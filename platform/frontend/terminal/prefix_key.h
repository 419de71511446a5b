#pragma once
// The prefix key: a key (Ctrl-] by default) that, followed by another key, types a PC key that a
// terminal or window manager would keep for itself. After the prefix:
//   1..9 0   F1..F10        - =   F11 F12        (Alt-digit: Alt-F1..Alt-F10 at once)
//   a c s    hold Alt, Ctrl or Shift for the next key (they add up: prefix a s 3 is Alt-Shift-F3)
//   b        Ctrl-Break     p     Pause          r     Print Screen
//   Esc      cancel         the prefix again: the prefix key itself
//   any other key: that key with the held modifiers.

#include <cstdint>
#include <optional>

#include "platform/frontend/terminal/key_stroke.h"

namespace pc::terminal {

class PrefixKeyLayer {
 public:
  // prefix: the key that starts a prefix sequence; none turns the layer off.
  explicit PrefixKeyLayer(std::optional<KeyStroke> prefix) : prefix_(prefix) {}

  // Takes the next key; returns the key to type, or nothing while a prefix sequence goes on.
  std::optional<KeyStroke> Filter(const KeyStroke& key);

 private:
  std::optional<KeyStroke> prefix_;
  bool armed_ = false;
  uint8_t held_ = 0;
};

}  // namespace pc::terminal
