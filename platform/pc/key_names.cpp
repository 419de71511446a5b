/*
 * Turns key names and text into the scan code events a keyboard would send. ScanCodesForKey strips
 * modifier prefixes, lets BaseKey find the bare key and adds the modifiers to its stroke;
 * ScanCodesForText picks a stroke for each byte. Both leave the actual codes to AppendScanCodes,
 * which adds them to a single list in typing order.
 */
#include "platform/pc/key_names.h"

#include <cctype>
#include <string>

#include "platform/frontend/terminal/us_keyboard.h"

namespace pc {

namespace {

using terminal::KeyStroke;
namespace scan = terminal::scan;

struct NamedKey {
  const char* name;
  uint8_t scan;
  // Cursor keys share their scan codes with the keypad digits, and this flag tells them apart:
  // "Up" is the extended form of the code that "Pad8" sends plain.
  bool extended;
};

constexpr NamedKey kNamedKeys[] = {
    {"Esc", scan::kEscape, false},        {"Enter", scan::kEnter, false},
    {"Tab", scan::kTab, false},           {"Backspace", scan::kBackspace, false},
    {"Space", scan::kSpace, false},       {"F11", scan::kF11, false},
    {"F12", scan::kF12, false},           {"Up", scan::kPad8, true},
    {"Down", scan::kPad2, true},          {"Left", scan::kPad4, true},
    {"Right", scan::kPad6, true},         {"Home", scan::kPad7, true},
    {"End", scan::kPad1, true},           {"PgUp", scan::kPad9, true},
    {"PgDn", scan::kPad3, true},          {"Ins", scan::kPad0, true},
    {"Del", scan::kPadPoint, true},       {"CapsLock", scan::kCapsLock, false},
    {"NumLock", scan::kNumLock, false},   {"ScrollLock", scan::kScrollLock, false},
    {"PadPlus", scan::kPadPlus, false},   {"PadMinus", scan::kPadMinus, false},
    {"PadPoint", scan::kPadPoint, false},
};

std::optional<KeyStroke> BaseKey(std::string_view name) {
  for (const NamedKey& key : kNamedKeys) {
    if (name == key.name)
      return key.extended ? KeyStroke::Extended(key.scan) : KeyStroke::Key(key.scan);
  }
  // Only F1 to F10 are computed, as offsets from F1; F11 and F12 have codes of their own and were
  // matched in the table above. A lone "F" is too short for this test and ends up as the letter
  // key.
  if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    int number = std::stoi(std::string(name.substr(1)));
    if (number >= 1 && number <= 10)
      return KeyStroke::Key(static_cast<uint8_t>(scan::kF1 + number - 1));
  }
  if (name.size() == 4 && name.substr(0, 3) == "Pad" &&
      std::isdigit(static_cast<unsigned char>(name[3]))) {
    return KeyStroke::Key(scan::kPadDigits[name[3] - '0']);
  }
  if (name.size() == 1) {
    // A letter names its key; the modifiers given say whether Shift is held.
    char c = name[0];
    // "A" therefore gives the unshifted key, and a capital needs "Shift+A".
    if (std::isalpha(static_cast<unsigned char>(c))) c = static_cast<char>(std::tolower(c));
    return terminal::KeyForPrintable(static_cast<unsigned char>(c));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<InputEvent>> ScanCodesForKey(std::string_view name) {
  uint8_t modifiers = 0;
  for (;;) {
    // Prefixes may come in any order, and the loop ends at the first text that is not one:
    // "Ctrl+Alt+Del" sets two modifiers and leaves "Del". Names are case-sensitive.
    if (name.rfind("Shift+", 0) == 0) {
      modifiers |= terminal::kShift;
      name.remove_prefix(6);
    } else if (name.rfind("Ctrl+", 0) == 0) {
      modifiers |= terminal::kCtrl;
      name.remove_prefix(5);
    } else if (name.rfind("Alt+", 0) == 0) {
      modifiers |= terminal::kAlt;
      name.remove_prefix(4);
    } else break;
  }
  std::vector<InputEvent> codes;
  // Break exists only together with Ctrl; without it the name falls through to BaseKey, which does
  // not know it.
  if (name == "Break" && (modifiers & terminal::kCtrl)) {
    terminal::AppendScanCodes(KeyStroke::Special(KeyStroke::Kind::kCtrlBreak), codes);
    return codes;
  }
  std::optional<KeyStroke> key = BaseKey(name);
  if (!key) return std::nullopt;
  // Or-ing keeps modifiers the stroke already carries from BaseKey.
  key->modifiers |= modifiers;
  terminal::AppendScanCodes(*key, codes);
  return codes;
}

std::vector<InputEvent> ScanCodesForText(std::string_view text) {
  std::vector<InputEvent> codes;
  for (char c : text) {
    auto byte = static_cast<uint8_t>(c);
    std::optional<KeyStroke> key;
    switch (byte) {
      case '\r':
      case '\n': key = KeyStroke::Key(scan::kEnter); break;
      case '\t': key = KeyStroke::Key(scan::kTab); break;
      case '\b': key = KeyStroke::Key(scan::kBackspace); break;
      case 0x1B: key = KeyStroke::Key(scan::kEscape); break;
      default:
        key = terminal::KeyForPrintable(byte);
        // This fallback means key is set for every byte, so the dereference below holds.
        if (!key) key = KeyStroke::AltNumpad(byte);
    }
    terminal::AppendScanCodes(*key, codes);
  }
  return codes;
}

}  // namespace pc
