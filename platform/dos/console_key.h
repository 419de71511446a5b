#pragma once
// How DOS console input hands a BIOS key word (int 16h: scan code high, character low) to a
// program. Ctrl-Break, which the BIOS stores as 0000h, reads as Ctrl-C (03h). A key whose
// character is 00h, or E0h together with a scan code (a grey key of the enhanced keyboard), is an
// extended key: DOS delivers it as character 0 followed by its scan code. Every reader of keys in
// this PC that turns key words into characters goes by this one rule.

#include <cstdint>

namespace pc::dos {

struct ConsoleKey {
  uint8_t character = 0;  // 0 for an extended key
  uint8_t scan_code = 0;  // only meaningful for an extended key

  bool extended() const { return character == 0; }
};

constexpr uint8_t kCtrlC = 0x03;

constexpr ConsoleKey ConsoleKeyOf(uint16_t key_word) {
  uint8_t character = static_cast<uint8_t>(key_word & 0xFF);
  uint8_t scan_code = static_cast<uint8_t>(key_word >> 8);
  if (key_word == 0x0000) return {kCtrlC, 0};
  if (character == 0x00 || (character == 0xE0 && scan_code != 0)) return {0, scan_code};
  return {character, 0};
}

}  // namespace pc::dos
