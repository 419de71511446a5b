#pragma once
// The xterm modes the terminal front end switches on, and the sequences that undo them. Terminals
// that lack a mode ignore its sequence, so the modes are asked for without a query first.

#include <string_view>

namespace pc::terminal::modes {

// Input: Alt sends Esc first (?1036), modifyOtherKeys level 2, the kitty keyboard protocol's
// "disambiguate" level pushed on its stack, bracketed paste, mouse clicks and drags (1000, 1002)
// and, where the terminal has it, every motion (1003, so that the PC's pointer follows the real
// one), in SGR form (1006).
inline constexpr std::string_view kEnterInput =
    "\x1b[?1036h\x1b[>4;2m\x1b[>1u\x1b[?2004h\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";

// Ends a frame cut off halfway, undoes the input modes (modifyOtherKeys back to the terminal's own
// setting, the kitty stack popped), and resets colours and the cursor's visibility.
inline constexpr std::string_view kLeaveInput =
    "\x1b[?2026l\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[?2004l\x1b[<u\x1b[>4m\x1b[?1036l\x1b[0m\x1b[?25h";

// The alternate screen, with the normal screen's cursor saved and brought back. Leaving it also
// gives the cursor back the terminal's own shape.
inline constexpr std::string_view kEnterScreen = "\x1b[?1049h";
inline constexpr std::string_view kLeaveScreen = "\x1b[0 q\x1b[?1049l";

}  // namespace pc::terminal::modes
