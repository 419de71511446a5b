#pragma once
// A key as the programs compare it: an ordinary key is its character (0061h for a), an extended key
// its scan code times 256 (Up is 4800h, F1 3B00h), Ctrl-Break 0000h. The mouse has codes of the
// same form (mouse.h), so key tables bind buttons like keys.

#include <cstdint>

namespace kit {

class Key {
 public:
  constexpr Key() = default;
  constexpr explicit Key(uint16_t code) : code_(code) {}
  static constexpr Key Character(uint8_t character) { return Key(character); }
  static constexpr Key Extended(uint8_t scan_code) {
    return Key(static_cast<uint16_t>(scan_code << 8));
  }
  // A BIOS key word (int 16h) by DOS's rule (platform/dos/console_key.h), except that Ctrl-Break
  // stays apart from Ctrl-C: key tables bind the two differently.
  static Key FromWord(uint16_t key_word);

  constexpr uint16_t code() const { return code_; }
  constexpr bool is_character() const { return (code_ & 0xFF) != 0; }
  constexpr bool is_extended() const { return code_ != 0 && (code_ & 0xFF) == 0; }
  constexpr uint8_t character() const { return static_cast<uint8_t>(code_ & 0xFF); }
  constexpr uint8_t scan_code() const { return static_cast<uint8_t>(code_ >> 8); }
  constexpr bool is_letter() const {
    return (code_ >= 'a' && code_ <= 'z') || (code_ >= 'A' && code_ <= 'Z');
  }
  // a to z as A to Z; every other key unchanged.
  constexpr Key Upper() const { return code_ >= 'a' && code_ <= 'z' ? Key(code_ - 0x20) : *this; }

  friend constexpr bool operator==(Key, Key) = default;

 private:
  uint16_t code_ = 0;
};

namespace key {

inline constexpr Key kBreak{0x0000};  // Ctrl-Break
inline constexpr Key kBackspace{0x08};
inline constexpr Key kTab{0x09};
inline constexpr Key kEnter{0x0D};
inline constexpr Key kEsc{0x1B};
inline constexpr Key kSpace{0x20};

inline constexpr Key kShiftTab = Key::Extended(0x0F);
inline constexpr Key kF1 = Key::Extended(0x3B);
inline constexpr Key kF2 = Key::Extended(0x3C);
inline constexpr Key kF3 = Key::Extended(0x3D);
inline constexpr Key kF4 = Key::Extended(0x3E);
inline constexpr Key kF5 = Key::Extended(0x3F);
inline constexpr Key kF6 = Key::Extended(0x40);
inline constexpr Key kF7 = Key::Extended(0x41);
inline constexpr Key kF8 = Key::Extended(0x42);
inline constexpr Key kF9 = Key::Extended(0x43);
inline constexpr Key kF10 = Key::Extended(0x44);
inline constexpr Key kHome = Key::Extended(0x47);
inline constexpr Key kUp = Key::Extended(0x48);
inline constexpr Key kPgUp = Key::Extended(0x49);
inline constexpr Key kLeft = Key::Extended(0x4B);
inline constexpr Key kRight = Key::Extended(0x4D);
inline constexpr Key kEnd = Key::Extended(0x4F);
inline constexpr Key kDown = Key::Extended(0x50);
inline constexpr Key kPgDn = Key::Extended(0x51);
inline constexpr Key kIns = Key::Extended(0x52);
inline constexpr Key kDel = Key::Extended(0x53);
inline constexpr Key kCtrlLeft = Key::Extended(0x73);
inline constexpr Key kCtrlRight = Key::Extended(0x74);
inline constexpr Key kCtrlEnd = Key::Extended(0x75);
inline constexpr Key kCtrlPgDn = Key::Extended(0x76);
inline constexpr Key kCtrlHome = Key::Extended(0x77);
inline constexpr Key kCtrlPgUp = Key::Extended(0x84);

// A character key: key::Char('Y').
constexpr Key Char(char c) { return Key::Character(static_cast<uint8_t>(c)); }
// F1 to F10 by number.
constexpr Key F(int number) { return Key::Extended(static_cast<uint8_t>(0x3A + number)); }
// The control character of a letter (Ctrl-K is 0Bh), or of one of [ \ ] ^ _.
constexpr Key Ctrl(char letter) { return Key(static_cast<uint16_t>(letter & 0x1F)); }
// Alt with a letter: the letter's scan code as an extended key (Alt-X is 2D00h).
constexpr Key Alt(char letter) {
  constexpr uint8_t kLetterScanCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                            0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                            0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  int index = (letter | 0x20) - 'a';
  return index >= 0 && index < 26 ? Key::Extended(kLetterScanCodes[index]) : Key();
}

}  // namespace key

}  // namespace kit
