#pragma once
// Keys by name, for scripts and tests: "F1", "Alt+N", "Ctrl+PgDn", "Shift+Tab", "Ctrl+Break",
// "Pad7", "CapsLock", or a single character with modifiers ("Ctrl+C"). Text is typed as the US
// keyboard types it.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/frontend/terminal/key_stroke.h"
#include "platform/machine/frontend.h"

namespace pc {

// The scan codes of one press and release of the named key, or nothing for an unknown name.
std::optional<std::vector<InputEvent>> ScanCodesForKey(std::string_view name);

// The scan codes that type `text`: printable ASCII, '\r' or '\n' Enter, '\t' Tab, '\b' Backspace,
// '\x1b' Esc. Other bytes are typed with Alt and the keypad, as a PC user types them.
std::vector<InputEvent> ScanCodesForText(std::string_view text);

}  // namespace pc
