#pragma once
// What the user can choose about the terminal front end. The launcher fills it from its command
// line; TerminalOptionsFromEnvironment reads the LUMENARY_* variables (see README.md).

#include <cstdint>
#include <string>

namespace pc::terminal {

enum class BellMode : uint8_t {
  kOff,           // the speaker is silent in the terminal
  kFirstOfBurst,  // BEL when a tone starts after half a second without one (a tune rings once)
  kEveryTone,     // BEL at every tone's start
};

struct TerminalOptions {
  uint32_t esc_timeout_ms = 25;  // how long Esc waits to be the start of an Alt key
  bool vga_truecolor = false;    // the exact VGA colours by 24-bit SGR
  uint8_t prefix_key = 0x1D;     // a control byte (1Dh: Ctrl-]); 0 for no prefix key
  bool force_ascii = false;      // ASCII stand-ins for the PC's glyphs even with UTF-8
  BellMode bell = BellMode::kFirstOfBurst;
  std::string tty_path = "/dev/tty";
  std::string term = "xterm";  // the terminal's type (TERM); empty when it is not set
};

// Defaults changed by LUMENARY_ESC_TIMEOUT (ms), LUMENARY_TRUECOLOR (1/0), LUMENARY_PREFIX_KEY
// ("^]", "^A", ..., or "none"), LUMENARY_ASCII (1/0), LUMENARY_BELL (off, first, every). A value
// that does not parse leaves the default. TERM gives `term`.
TerminalOptions TerminalOptionsFromEnvironment(TerminalOptions defaults = {});

// "^]" -> 1Dh, "none" or "" -> 0; nothing usable -> -1.
int ParsePrefixKey(const std::string& text);
// How the front end names a prefix key to the user: 1Dh -> "Ctrl-]", 01h -> "Ctrl-A".
std::string PrefixKeyName(uint8_t control_byte);

}  // namespace pc::terminal
