/*
 * Turns characters and control bytes into PC key strokes by looking up scan codes in the shared US
 * layout table. Named keys are matched first, then the layout, and an input that fits nothing
 * gives nullopt.
 */
#include "platform/frontend/terminal/us_keyboard.h"

#include "platform/knowledge/code_page_437.h"
#include "platform/knowledge/us_layout.h"

namespace pc::terminal {
namespace {

// The key that types a character on the US layout, as the BIOS's table has it.
uint8_t ScanOf(char character) {
  // Dereferenced unchecked, so callers may pass only characters the layout has.
  return us_layout::KeyForCharacter(static_cast<unsigned char>(character))->scan;
}

}  // namespace

std::optional<KeyStroke> KeyForPrintable(char32_t character) {
  std::optional<us_layout::TypedKey> key = us_layout::KeyForCharacter(character);
  if (!key) return std::nullopt;
  return KeyStroke::Key(key->scan, key->shift ? kShift : 0);
}

std::optional<KeyStroke> KeyForControlByte(uint8_t byte) {
  switch (byte) {
    // Tab and Enter lie inside 01h..1Ah and must be matched before the letter range, or they would
    // become Ctrl-I and Ctrl-M.
    case 0x09: return KeyStroke::Key(scan::kTab);
    case 0x0D: return KeyStroke::Key(scan::kEnter);
    case 0x1B: return KeyStroke::Key(scan::kEscape);
    case 0x7F: return KeyStroke::Key(scan::kBackspace);
    case 0x00: return KeyStroke::Key(ScanOf('2'), kCtrl);
    case 0x1C: return KeyStroke::Key(ScanOf('\\'), kCtrl);
    case 0x1D: return KeyStroke::Key(ScanOf(']'), kCtrl);
    case 0x1E: return KeyStroke::Key(ScanOf('6'), kCtrl);
    case 0x1F: return KeyStroke::Key(ScanOf('-'), kCtrl);
    default: break;
  }
  if (byte >= 0x01 && byte <= 0x1A) {
    // 03h gives 'a' - 1 + 3 = 'c', so Ctrl-C.
    return KeyStroke::Key(ScanOf(static_cast<char>('a' - 1 + byte)), kCtrl);
  }
  return std::nullopt;
}

std::optional<KeyStroke> KeyForCodePoint(char32_t code_point, uint8_t modifiers) {
  switch (code_point) {
    // Unlike the control byte 08h, which becomes Ctrl-H, code point 8 is Backspace.
    case 8:
    case 127: return KeyStroke::Key(scan::kBackspace, modifiers);
    case 9: return KeyStroke::Key(scan::kTab, modifiers);
    case 13: return KeyStroke::Key(scan::kEnter, modifiers);
    case 27: return KeyStroke::Key(scan::kEscape, modifiers);
    default: break;
  }
  if (auto key = KeyForPrintable(code_point)) {
    // Merged, not assigned, to keep the Shift the character itself needs: 'A' with kCtrl gives
    // both.
    key->modifiers |= modifiers;
    return key;
  }
  if (code_point >= 0x80) {
    // The given modifiers are not passed on here; é (E9h) is 82h in the code page, so 130 is
    // typed.
    if (auto byte = UnicodeToCp437(code_point)) return KeyStroke::AltNumpad(*byte);
  }
  return std::nullopt;
}

}  // namespace pc::terminal
