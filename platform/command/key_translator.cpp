/*
 * Turns one DOS key into text or a libvterm key event for the child. SendKey() splits on the
 * character: zero goes to SendExtended(), which tries the table of function and cursor keys, then
 * Ctrl-2, then the Alt keys. A nonzero one goes out as text, with Backspace swapped and codes
 * above 7Fh converted from code page 437. No state is kept between keys, so the flags in the
 * TypedKey have to belong to that very key.
 */
#include "platform/command/key_translator.h"

#include <string>

#include "platform/bios/bios_data_area.h"
#include "platform/knowledge/code_page_437.h"

namespace pc::command {
namespace {

constexpr char kEscape = 0x1B;

struct ExtendedKey {
  uint8_t scan_code;
  VTermKey key;
  int modifiers;  // what the scan code itself says (Ctrl-Left has its own code)
};

constexpr int kNone = VTERM_MOD_NONE;
constexpr int kShift = VTERM_MOD_SHIFT;
constexpr int kCtrl = VTERM_MOD_CTRL;
constexpr int kAlt = VTERM_MOD_ALT;

// libvterm numbers its function keys upwards from VTERM_KEY_FUNCTION_0, so F(1) is F1 and F(12) is
// F12.
constexpr VTermKey F(int n) { return static_cast<VTermKey>(VTERM_KEY_FUNCTION_0 + n); }

// Each scan code stands here once, so the first match is the only one. F11 and F12 have codes
// apart from the run of F1 to F10. Shift with a cursor key has no code of its own and is known
// from the shift flags alone.
constexpr ExtendedKey kExtendedKeys[] = {
    {0x3B, F(1), kNone},
    {0x3C, F(2), kNone},
    {0x3D, F(3), kNone},
    {0x3E, F(4), kNone},
    {0x3F, F(5), kNone},
    {0x40, F(6), kNone},
    {0x41, F(7), kNone},
    {0x42, F(8), kNone},
    {0x43, F(9), kNone},
    {0x44, F(10), kNone},
    {0x85, F(11), kNone},
    {0x86, F(12), kNone},
    {0x54, F(1), kShift},
    {0x55, F(2), kShift},
    {0x56, F(3), kShift},
    {0x57, F(4), kShift},
    {0x58, F(5), kShift},
    {0x59, F(6), kShift},
    {0x5A, F(7), kShift},
    {0x5B, F(8), kShift},
    {0x5C, F(9), kShift},
    {0x5D, F(10), kShift},
    {0x87, F(11), kShift},
    {0x88, F(12), kShift},
    {0x5E, F(1), kCtrl},
    {0x5F, F(2), kCtrl},
    {0x60, F(3), kCtrl},
    {0x61, F(4), kCtrl},
    {0x62, F(5), kCtrl},
    {0x63, F(6), kCtrl},
    {0x64, F(7), kCtrl},
    {0x65, F(8), kCtrl},
    {0x66, F(9), kCtrl},
    {0x67, F(10), kCtrl},
    {0x89, F(11), kCtrl},
    {0x8A, F(12), kCtrl},
    {0x68, F(1), kAlt},
    {0x69, F(2), kAlt},
    {0x6A, F(3), kAlt},
    {0x6B, F(4), kAlt},
    {0x6C, F(5), kAlt},
    {0x6D, F(6), kAlt},
    {0x6E, F(7), kAlt},
    {0x6F, F(8), kAlt},
    {0x70, F(9), kAlt},
    {0x71, F(10), kAlt},
    {0x8B, F(11), kAlt},
    {0x8C, F(12), kAlt},
    {0x48, VTERM_KEY_UP, kNone},
    {0x50, VTERM_KEY_DOWN, kNone},
    {0x4B, VTERM_KEY_LEFT, kNone},
    {0x4D, VTERM_KEY_RIGHT, kNone},
    {0x47, VTERM_KEY_HOME, kNone},
    {0x4F, VTERM_KEY_END, kNone},
    {0x49, VTERM_KEY_PAGEUP, kNone},
    {0x51, VTERM_KEY_PAGEDOWN, kNone},
    {0x52, VTERM_KEY_INS, kNone},
    {0x53, VTERM_KEY_DEL, kNone},
    {0x8D, VTERM_KEY_UP, kCtrl},
    {0x91, VTERM_KEY_DOWN, kCtrl},
    {0x73, VTERM_KEY_LEFT, kCtrl},
    {0x74, VTERM_KEY_RIGHT, kCtrl},
    {0x77, VTERM_KEY_HOME, kCtrl},
    {0x75, VTERM_KEY_END, kCtrl},
    {0x84, VTERM_KEY_PAGEUP, kCtrl},
    {0x76, VTERM_KEY_PAGEDOWN, kCtrl},
    {0x92, VTERM_KEY_INS, kCtrl},
    {0x93, VTERM_KEY_DEL, kCtrl},
    {0x98, VTERM_KEY_UP, kAlt},
    {0xA0, VTERM_KEY_DOWN, kAlt},
    {0x9B, VTERM_KEY_LEFT, kAlt},
    {0x9D, VTERM_KEY_RIGHT, kAlt},
    {0x97, VTERM_KEY_HOME, kAlt},
    {0x9F, VTERM_KEY_END, kAlt},
    {0x99, VTERM_KEY_PAGEUP, kAlt},
    {0xA1, VTERM_KEY_PAGEDOWN, kAlt},
    {0xA2, VTERM_KEY_INS, kAlt},
    {0xA3, VTERM_KEY_DEL, kAlt},
    {0x0F, VTERM_KEY_TAB, kShift},
};

// What the key under an Alt scan code types without Alt: letters and digits of the US layout,
// and the keys that an enhanced keyboard also reports with Alt.
char AltBase(uint8_t scan_code) {
  // The scan code is the index, so a key that types nothing must keep its \0 place (1Dh, 2Ah). The
  // literal is split after \x1b because the hex escape would otherwise swallow the digits that
  // follow.
  static constexpr char kMainBlock[] =
      "\0\x1b"
      "1234567890-=\x7f\t"  // 00-0F
      "qwertyuiop[]\r\0as"  // 10-1F
      "dfghjkl;'`\0\\zxcv"  // 20-2F
      "bnm,./";             // 30-35
  // The minus 1 leaves out the literal's own ending zero, so the block stops at 35h.
  if (scan_code < sizeof kMainBlock - 1) return kMainBlock[scan_code];
  // Alt with the top row has its own codes: Alt-2 is 79h, place 1 in the string, which gives 2.
  if (scan_code >= 0x78 && scan_code <= 0x83) return "1234567890-="[scan_code - 0x78];
  if (scan_code == 0xA5) return '\t';
  return 0;
}

int ModifiersFromFlags(uint8_t shift_flags) {
  int modifiers = kNone;
  if (shift_flags & (bda::kShiftLeft | bda::kShiftRight)) modifiers |= kShift;
  if (shift_flags & bda::kShiftCtrl) modifiers |= kCtrl;
  if (shift_flags & bda::kShiftAlt) modifiers |= kAlt;
  return modifiers;
}

void SendExtended(TerminalEmulator& terminal, TypedKey key) {
  int held = ModifiersFromFlags(key.shift_flags);
  for (const ExtendedKey& entry : kExtendedKeys) {
    if (entry.scan_code == key.scan_code) {
      // The code names one modifier at most, so the flags add the rest: 73h is Ctrl-Left, and with
      // Shift held it goes out as Ctrl-Shift-Left. A modifier known from both counts once.
      terminal.Key(entry.key, static_cast<VTermModifier>(entry.modifiers | held));
      return;
    }
  }
  // Ctrl-2 is the one key that types NUL.
  if (key.scan_code == 0x03 && (held & kCtrl)) {
    terminal.Text(std::string(1, '\0'));
    return;
  }
  char base = AltBase(key.scan_code);
  if (base == 0) return;
  // With Ctrl held as well a letter is its control character (Ctrl-Alt-N is Esc Ctrl-N, as an
  // xterm sends it); with Shift, the capital.
  if (base >= 'a' && base <= 'z') {
    // For n this is 14, the control character 0Eh. Ctrl is tested first, so Shift makes no
    // difference while it is held.
    if (held & kCtrl) base = static_cast<char>(base - 'a' + 1);
    else if (held & kShift) base = static_cast<char>(base - 'a' + 'A');
  }
  terminal.Text(std::string{kEscape, base});
}

}  // namespace

void SendKey(TerminalEmulator& terminal, TypedKey key) {
  if (key.character == 0) {
    SendExtended(terminal, key);
    return;
  }
  // Ctrl-H types 08h too; the Ctrl flag tells it from Backspace, and it stays 08h.
  bool ctrl = key.shift_flags & bda::kShiftCtrl;
  switch (key.character) {
    // The PC's Backspace types 08h and Ctrl-Backspace 7Fh; an xterm sends them the other way.
    case 0x08: terminal.Text(ctrl ? "\x08" : "\x7f"); return;
    case 0x7F: terminal.Text("\x08"); return;
    default: break;
  }
  if (key.character < 0x80) {
    terminal.Text(std::string(1, static_cast<char>(key.character)));
    return;
  }
  // For example, 82h is U+00E9, e with an acute accent, and goes out as the two bytes C3h A9h.
  std::string utf8;
  pc::AppendUtf8(utf8, pc::Cp437ToUnicode(key.character));
  terminal.Text(utf8);
}

}  // namespace pc::command
