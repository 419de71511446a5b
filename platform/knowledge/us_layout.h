#pragma once
// The US keyboard layout, kept once: the key words (scan code high, character low) the BIOS
// keyboard handler stores for each key of scan code set 1 in each shift state, and, taken from
// the same table, the key that types each printable ASCII character. The BIOS, both front ends,
// the headless harness and test fixtures all type and read keys by it.

#include <array>
#include <cstdint>
#include <optional>

namespace pc::us_layout {

// No key word: the key gives nothing in that shift state.
constexpr uint16_t kNone = 0xFFFF;

struct KeyWords {
  uint16_t normal = kNone, shift = kNone, ctrl = kNone, alt = kNone;
};

// The US layout, indexed by scan code. Keypad keys 47h-53h give their cursor meaning in `normal`
// and their digit in `shift` (Num Lock swaps the two).
constexpr std::array<KeyWords, 0x59> kKeys = {{
    {},                                // 00
    {0x011B, 0x011B, 0x011B, 0x0100},  // 01 Esc
    {0x0231, 0x0221, kNone, 0x7800},   // 02 1 !
    {0x0332, 0x0340, 0x0300, 0x7900},  // 03 2 @
    {0x0433, 0x0423, kNone, 0x7A00},   // 04 3 #
    {0x0534, 0x0524, kNone, 0x7B00},   // 05 4 $
    {0x0635, 0x0625, kNone, 0x7C00},   // 06 5 %
    {0x0736, 0x075E, 0x071E, 0x7D00},  // 07 6 ^
    {0x0837, 0x0826, kNone, 0x7E00},   // 08 7 &
    {0x0938, 0x092A, kNone, 0x7F00},   // 09 8 *
    {0x0A39, 0x0A28, kNone, 0x8000},   // 0A 9 (
    {0x0B30, 0x0B29, kNone, 0x8100},   // 0B 0 )
    {0x0C2D, 0x0C5F, 0x0C1F, 0x8200},  // 0C - _
    {0x0D3D, 0x0D2B, kNone, 0x8300},   // 0D = +
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00},  // 0E Backspace
    {0x0F09, 0x0F00, 0x9400, 0xA500},  // 0F Tab, Shift-Tab
    {0x1071, 0x1051, 0x1011, 0x1000},  // 10 q
    {0x1177, 0x1157, 0x1117, 0x1100},  // 11 w
    {0x1265, 0x1245, 0x1205, 0x1200},  // 12 e
    {0x1372, 0x1352, 0x1312, 0x1300},  // 13 r
    {0x1474, 0x1454, 0x1414, 0x1400},  // 14 t
    {0x1579, 0x1559, 0x1519, 0x1500},  // 15 y
    {0x1675, 0x1655, 0x1615, 0x1600},  // 16 u
    {0x1769, 0x1749, 0x1709, 0x1700},  // 17 i
    {0x186F, 0x184F, 0x180F, 0x1800},  // 18 o
    {0x1970, 0x1950, 0x1910, 0x1900},  // 19 p
    {0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},  // 1A [ {
    {0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},  // 1B ] }
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},  // 1C Enter
    {},                                // 1D Ctrl
    {0x1E61, 0x1E41, 0x1E01, 0x1E00},  // 1E a
    {0x1F73, 0x1F53, 0x1F13, 0x1F00},  // 1F s
    {0x2064, 0x2044, 0x2004, 0x2000},  // 20 d
    {0x2166, 0x2146, 0x2106, 0x2100},  // 21 f
    {0x2267, 0x2247, 0x2207, 0x2200},  // 22 g
    {0x2368, 0x2348, 0x2308, 0x2300},  // 23 h
    {0x246A, 0x244A, 0x240A, 0x2400},  // 24 j
    {0x256B, 0x254B, 0x250B, 0x2500},  // 25 k
    {0x266C, 0x264C, 0x260C, 0x2600},  // 26 l
    {0x273B, 0x273A, kNone, 0x2700},   // 27 ; :
    {0x2827, 0x2822, kNone, 0x2800},   // 28 ' "
    {0x2960, 0x297E, kNone, 0x2900},   // 29 ` ~
    {},                                // 2A left Shift
    {0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},  // 2B backslash |
    {0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},  // 2C z
    {0x2D78, 0x2D58, 0x2D18, 0x2D00},  // 2D x
    {0x2E63, 0x2E43, 0x2E03, 0x2E00},  // 2E c (Ctrl-C is 2E03h)
    {0x2F76, 0x2F56, 0x2F16, 0x2F00},  // 2F v
    {0x3062, 0x3042, 0x3002, 0x3000},  // 30 b
    {0x316E, 0x314E, 0x310E, 0x3100},  // 31 n
    {0x326D, 0x324D, 0x320D, 0x3200},  // 32 m
    {0x332C, 0x333C, kNone, 0x3300},   // 33 , <
    {0x342E, 0x343E, kNone, 0x3400},   // 34 . >
    {0x352F, 0x353F, kNone, 0x3500},   // 35 / ?
    {},                                // 36 right Shift
    {0x372A, 0x372A, 0x9600, 0x3700},  // 37 keypad *
    {},                                // 38 Alt
    {0x3920, 0x3920, 0x3920, 0x3920},  // 39 Space
    {},                                // 3A Caps Lock
    {0x3B00, 0x5400, 0x5E00, 0x6800},  // 3B F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},  // 3C F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},  // 3D F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},  // 3E F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},  // 3F F5
    {0x4000, 0x5900, 0x6300, 0x6D00},  // 40 F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},  // 41 F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},  // 42 F8
    {0x4300, 0x5C00, 0x6600, 0x7000},  // 43 F9
    {0x4400, 0x5D00, 0x6700, 0x7100},  // 44 F10
    {},                                // 45 Num Lock
    {},                                // 46 Scroll Lock
    {0x4700, 0x4737, 0x7700, kNone},   // 47 keypad 7 Home
    {0x4800, 0x4838, 0x8D00, kNone},   // 48 keypad 8 Up
    {0x4900, 0x4939, 0x8400, kNone},   // 49 keypad 9 PgUp
    {0x4A2D, 0x4A2D, 0x8E00, 0x4A00},  // 4A keypad -
    {0x4B00, 0x4B34, 0x7300, kNone},   // 4B keypad 4 Left
    {0x4CF0, 0x4C35, 0x8F00, kNone},   // 4C keypad 5
    {0x4D00, 0x4D36, 0x7400, kNone},   // 4D keypad 6 Right
    {0x4E2B, 0x4E2B, 0x9000, 0x4E00},  // 4E keypad +
    {0x4F00, 0x4F31, 0x7500, kNone},   // 4F keypad 1 End
    {0x5000, 0x5032, 0x9100, kNone},   // 50 keypad 2 Down
    {0x5100, 0x5133, 0x7600, kNone},   // 51 keypad 3 PgDn
    {0x5200, 0x5230, 0x9200, kNone},   // 52 keypad 0 Ins
    {0x5300, 0x532E, 0x9300, kNone},   // 53 keypad . Del
    {},                                // 54 SysReq
    {},                                // 55
    {},                                // 56
    {0x8500, 0x8700, 0x8900, 0x8B00},  // 57 F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},  // 58 F12
}};

// The grey keys, after E0h.
constexpr KeyWords ExtendedKeyWords(uint8_t scan) {
  switch (scan) {
    case 0x1C: return {0xE00D, 0xE00D, 0xE00A, 0xA600};  // keypad Enter
    case 0x35: return {0xE02F, 0xE02F, 0x9500, 0xA400};  // keypad /
    case 0x47: return {0x47E0, 0x47E0, 0x77E0, 0x9700};  // Home
    case 0x48: return {0x48E0, 0x48E0, 0x8DE0, 0x9800};  // Up
    case 0x49: return {0x49E0, 0x49E0, 0x84E0, 0x9900};  // PgUp
    case 0x4B: return {0x4BE0, 0x4BE0, 0x73E0, 0x9B00};  // Left
    case 0x4D: return {0x4DE0, 0x4DE0, 0x74E0, 0x9D00};  // Right
    case 0x4F: return {0x4FE0, 0x4FE0, 0x75E0, 0x9F00};  // End
    case 0x50: return {0x50E0, 0x50E0, 0x91E0, 0xA000};  // Down
    case 0x51: return {0x51E0, 0x51E0, 0x76E0, 0xA100};  // PgDn
    case 0x52: return {0x52E0, 0x52E0, 0x92E0, 0xA200};  // Insert
    case 0x53: return {0x53E0, 0x53E0, 0x93E0, 0xA300};  // Delete
    default: return {};
  }
}

constexpr KeyWords KeyWordsOf(uint8_t scan) {
  return scan < kKeys.size() ? kKeys[scan] : KeyWords{};
}

// The key that types a printable ASCII character (20h-7Eh), and whether Shift is held for it. The
// main keys only: the keypad's digits and signs type the same characters, but a typist uses the
// main keys for them.
struct TypedKey {
  uint8_t scan = 0;
  bool shift = false;
};
constexpr std::optional<TypedKey> KeyForCharacter(char32_t character) {
  if (character < 0x20 || character > 0x7E) return std::nullopt;
  auto on_keypad = [](size_t scan) { return scan == 0x37 || (scan >= 0x47 && scan <= 0x53); };
  for (bool shift : {false, true}) {
    for (size_t scan = 1; scan < kKeys.size(); ++scan) {
      uint16_t word = shift ? kKeys[scan].shift : kKeys[scan].normal;
      if (!on_keypad(scan) && word != kNone && (word & 0xFF) == character) {
        return TypedKey{static_cast<uint8_t>(scan), shift};
      }
    }
  }
  return std::nullopt;
}

}  // namespace pc::us_layout
