#pragma once
// One press of a PC key as the decoder understands it, and its scan-code set 1 form: the shift
// keys held around it go down first and come up last (Alt-N is Alt down, N down, N up, Alt up).

#include <cstdint>
#include <vector>

#include "platform/machine/frontend.h"

namespace pc::terminal {

// Modifier bits, in the order xterm numbers them (its parameter is 1 + these bits).
enum Modifier : uint8_t {
  kShift = 1,
  kAlt = 2,
  kCtrl = 4,
};

// Set 1 make codes of the keys that need a name outside the keyboard table.
namespace scan {
inline constexpr uint8_t kExtended = 0xE0;
inline constexpr uint8_t kBreakBit = 0x80;
inline constexpr uint8_t kEscape = 0x01;
inline constexpr uint8_t kBackspace = 0x0E;
inline constexpr uint8_t kTab = 0x0F;
inline constexpr uint8_t kEnter = 0x1C;
inline constexpr uint8_t kCtrl = 0x1D;
inline constexpr uint8_t kLeftShift = 0x2A;
inline constexpr uint8_t kAlt = 0x38;
inline constexpr uint8_t kSpace = 0x39;
inline constexpr uint8_t kF1 = 0x3B;  // F1..F10 are 3Bh..44h
inline constexpr uint8_t kF11 = 0x57;
inline constexpr uint8_t kF12 = 0x58;
inline constexpr uint8_t kScrollLock = 0x46;   // E0 46 is Break (Ctrl-Pause)
inline constexpr uint8_t kPadMultiply = 0x37;  // E0 37 is Print Screen
inline constexpr uint8_t kPad7 = 0x47;         // keypad 7/Home; grey Home is E0 47
inline constexpr uint8_t kPad8 = 0x48;
inline constexpr uint8_t kPad9 = 0x49;
inline constexpr uint8_t kPadMinus = 0x4A;
inline constexpr uint8_t kPad4 = 0x4B;
inline constexpr uint8_t kPad5 = 0x4C;
inline constexpr uint8_t kPad6 = 0x4D;
inline constexpr uint8_t kPadPlus = 0x4E;
inline constexpr uint8_t kPad1 = 0x4F;
inline constexpr uint8_t kPad2 = 0x50;
inline constexpr uint8_t kPad3 = 0x51;
inline constexpr uint8_t kPad0 = 0x52;
inline constexpr uint8_t kPadPoint = 0x53;
inline constexpr uint8_t kSlash = 0x35;  // E0 35 is keypad /
inline constexpr uint8_t kCapsLock = 0x3A;
inline constexpr uint8_t kNumLock = 0x45;
// The keypad's digits by value: 0..9.
inline constexpr uint8_t kPadDigits[10] = {kPad0, kPad1, kPad2, kPad3, kPad4,
                                           kPad5, kPad6, kPad7, kPad8, kPad9};
}  // namespace scan

struct KeyStroke {
  enum class Kind : uint8_t {
    kKey,          // scan (with E0 first when extended), modifiers around it
    kCtrlBreak,    // Ctrl down, E0 46, E0 C6, Ctrl up
    kPause,        // E1 1D 45 E1 9D C5
    kPrintScreen,  // E0 2A E0 37, E0 B7 E0 AA
    kAltNumpad,    // Alt down, the decimal digits of `character` on the keypad, Alt up
  };
  Kind kind = Kind::kKey;
  uint8_t scan = 0;
  bool extended = false;
  uint8_t modifiers = 0;  // Modifier bits
  uint8_t character = 0;  // kAltNumpad: the code page 437 byte to type

  static KeyStroke Key(uint8_t scan, uint8_t modifiers = 0) {
    return {Kind::kKey, scan, false, modifiers, 0};
  }
  static KeyStroke Extended(uint8_t scan, uint8_t modifiers = 0) {
    return {Kind::kKey, scan, true, modifiers, 0};
  }
  static KeyStroke Special(Kind kind) { return {kind, 0, false, 0, 0}; }
  static KeyStroke AltNumpad(uint8_t character) {
    return {Kind::kAltNumpad, 0, false, 0, character};
  }
  bool operator==(const KeyStroke&) const = default;
};

// Appends the scan-code bytes of one press and release.
void AppendScanCodes(const KeyStroke& key, std::vector<InputEvent>& out);

}  // namespace pc::terminal
