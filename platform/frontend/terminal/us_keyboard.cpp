#include "platform/frontend/terminal/us_keyboard.h"

#include <array>

#include "platform/knowledge/code_page_437.h"

namespace pc::terminal {
namespace {

struct Printable {
  uint8_t scan;
  bool shift;
};

// 20h..7Eh in order.
constexpr std::array<Printable, 95> kPrintables = {{
    {0x39, false}, {0x02, true},  {0x28, true},  {0x04, true},   // space ! " #
    {0x05, true},  {0x06, true},  {0x08, true},  {0x28, false},  // $ % & '
    {0x0A, true},  {0x0B, true},  {0x09, true},  {0x0D, true},   // ( ) * +
    {0x33, false}, {0x0C, false}, {0x34, false}, {0x35, false},  // , - . /
    {0x0B, false}, {0x02, false}, {0x03, false}, {0x04, false},  // 0 1 2 3
    {0x05, false}, {0x06, false}, {0x07, false}, {0x08, false},  // 4 5 6 7
    {0x09, false}, {0x0A, false}, {0x27, true},  {0x27, false},  // 8 9 : ;
    {0x33, true},  {0x0D, false}, {0x34, true},  {0x35, true},   // < = > ?
    {0x03, true},                                                // @
    {0x1E, true},  {0x30, true},  {0x2E, true},  {0x20, true},   // A B C D
    {0x12, true},  {0x21, true},  {0x22, true},  {0x23, true},   // E F G H
    {0x17, true},  {0x24, true},  {0x25, true},  {0x26, true},   // I J K L
    {0x32, true},  {0x31, true},  {0x18, true},  {0x19, true},   // M N O P
    {0x10, true},  {0x13, true},  {0x1F, true},  {0x14, true},   // Q R S T
    {0x16, true},  {0x2F, true},  {0x11, true},  {0x2D, true},   // U V W X
    {0x15, true},  {0x2C, true},                                 // Y Z
    {0x1A, false}, {0x2B, false}, {0x1B, false}, {0x07, true},   // [ \ ] ^
    {0x0C, true},  {0x29, false},                                // _ `
    {0x1E, false}, {0x30, false}, {0x2E, false}, {0x20, false},  // a b c d
    {0x12, false}, {0x21, false}, {0x22, false}, {0x23, false},  // e f g h
    {0x17, false}, {0x24, false}, {0x25, false}, {0x26, false},  // i j k l
    {0x32, false}, {0x31, false}, {0x18, false}, {0x19, false},  // m n o p
    {0x10, false}, {0x13, false}, {0x1F, false}, {0x14, false},  // q r s t
    {0x16, false}, {0x2F, false}, {0x11, false}, {0x2D, false},  // u v w x
    {0x15, false}, {0x2C, false},                                // y z
    {0x1A, true},  {0x2B, true},  {0x1B, true},  {0x29, true},   // { | } ~
}};

}  // namespace

std::optional<KeyStroke> KeyForPrintable(char32_t character) {
  if (character < 0x20 || character > 0x7E) return std::nullopt;
  const Printable& key = kPrintables[character - 0x20];
  return KeyStroke::Key(key.scan, key.shift ? kShift : 0);
}

std::optional<KeyStroke> KeyForControlByte(uint8_t byte) {
  switch (byte) {
    case 0x09: return KeyStroke::Key(scan::kTab);
    case 0x0D: return KeyStroke::Key(scan::kEnter);
    case 0x1B: return KeyStroke::Key(scan::kEscape);
    case 0x7F: return KeyStroke::Key(scan::kBackspace);
    case 0x00: return KeyStroke::Key(kPrintables['2' - 0x20].scan, kCtrl);
    case 0x1C: return KeyStroke::Key(kPrintables['\\' - 0x20].scan, kCtrl);
    case 0x1D: return KeyStroke::Key(kPrintables[']' - 0x20].scan, kCtrl);
    case 0x1E: return KeyStroke::Key(kPrintables['6' - 0x20].scan, kCtrl);
    case 0x1F: return KeyStroke::Key(kPrintables['-' - 0x20].scan, kCtrl);
    default: break;
  }
  if (byte >= 0x01 && byte <= 0x1A) {
    return KeyStroke::Key(kPrintables['a' - 1 + byte - 0x20].scan, kCtrl);
  }
  return std::nullopt;
}

std::optional<KeyStroke> KeyForCodePoint(char32_t code_point, uint8_t modifiers) {
  switch (code_point) {
    case 8:
    case 127: return KeyStroke::Key(scan::kBackspace, modifiers);
    case 9: return KeyStroke::Key(scan::kTab, modifiers);
    case 13: return KeyStroke::Key(scan::kEnter, modifiers);
    case 27: return KeyStroke::Key(scan::kEscape, modifiers);
    default: break;
  }
  if (auto key = KeyForPrintable(code_point)) {
    key->modifiers |= modifiers;
    return key;
  }
  if (code_point >= 0x80) {
    if (auto byte = UnicodeToCp437(code_point)) return KeyStroke::AltNumpad(*byte);
  }
  return std::nullopt;
}

}  // namespace pc::terminal
