#pragma once
// The US keyboard layout: which PC key (and whether Shift) types each ASCII character, and which
// key a terminal's control byte stands for.

#include <cstdint>
#include <optional>

#include "platform/frontend/terminal/key_stroke.h"

namespace pc::terminal {

// 20h..7Eh: the key that types the character, with kShift where the character needs it.
std::optional<KeyStroke> KeyForPrintable(char32_t character);

// A control byte as a terminal sends it: 0Dh Enter, 09h Tab, 7Fh Backspace, 1Bh Esc, 00h Ctrl-2,
// 01h..1Ah Ctrl and a letter (08h is Ctrl-H, 0Ah Ctrl-J), 1Ch..1Fh Ctrl-\ Ctrl-] Ctrl-6 Ctrl--.
std::optional<KeyStroke> KeyForControlByte(uint8_t byte);

// A key named by its Unicode character, as the kitty and modifyOtherKeys reports name keys
// (13 Enter, 9 Tab, 27 Esc, 8 and 127 Backspace, letters in either case), with extra modifiers.
// A character outside ASCII that code page 437 has is typed with Alt and the keypad.
std::optional<KeyStroke> KeyForCodePoint(char32_t code_point, uint8_t modifiers);

}  // namespace pc::terminal
