#include "platform/frontend/terminal/prefix_key.h"

#include <initializer_list>
#include <utility>

#include "platform/frontend/terminal/us_keyboard.h"

namespace pc::terminal {
namespace {

bool IsKeyFor(const KeyStroke& key, char character) {
  const auto wanted = KeyForPrintable(static_cast<unsigned char>(character));
  return key.kind == KeyStroke::Kind::kKey && !key.extended && wanted && key.scan == wanted->scan &&
         key.modifiers == wanted->modifiers;
}

// The function key that a main-row key stands for after the prefix: 1..9 0 - =.
std::optional<uint8_t> FunctionKeyFor(const KeyStroke& key) {
  if (key.kind != KeyStroke::Kind::kKey || key.extended) return std::nullopt;
  if (key.scan >= 0x02 && key.scan <= 0x0B)
    return static_cast<uint8_t>(scan::kF1 + key.scan - 0x02);
  if (key.scan == 0x0C) return scan::kF11;
  if (key.scan == 0x0D) return scan::kF12;
  return std::nullopt;
}

}  // namespace

std::optional<KeyStroke> PrefixKeyLayer::Filter(const KeyStroke& key) {
  if (!prefix_) return key;
  if (disk_) return DiskKey(key);
  if (asking_power_off_) {
    // The answer is the front end's, never the PC's.
    asking_power_off_ = false;
    power_off_ = IsKeyFor(key, 'y') || IsKeyFor(key, 'Y');
    return std::nullopt;
  }
  if (!armed_) {
    if (key == *prefix_) {
      armed_ = true;
      held_ = 0;
      return std::nullopt;
    }
    return key;
  }
  // Held modifiers stay in the sequence; everything else ends it.
  for (auto [letter, modifier] :
       {std::pair{'a', kAlt}, std::pair{'c', kCtrl}, std::pair{'s', kShift}}) {
    if (IsKeyFor(key, letter)) {
      held_ |= modifier;
      return std::nullopt;
    }
  }
  armed_ = false;
  if (key == *prefix_) return key;
  if (key == KeyStroke::Key(scan::kEscape)) return std::nullopt;
  if (IsKeyFor(key, 'b')) return KeyStroke::Special(KeyStroke::Kind::kCtrlBreak);
  if (IsKeyFor(key, 'p')) return KeyStroke::Special(KeyStroke::Kind::kPause);
  if (IsKeyFor(key, 'r')) return KeyStroke::Special(KeyStroke::Kind::kPrintScreen);
  if (IsKeyFor(key, 'q') && held_ == 0) {
    asking_power_off_ = true;
    return std::nullopt;
  }
  if (IsKeyFor(key, 'd') && held_ == 0) {
    disk_ = true;
    disk_drive_ = 'A';
    return std::nullopt;
  }
  if (auto function_key = FunctionKeyFor(key)) {
    // Shift as part of the digit's own character (Shift-1 is !) is not asked for: drop it, so
    // prefix ! is not Shift-F1 by accident of the layout. Ask with "s".
    return KeyStroke::Key(*function_key, static_cast<uint8_t>((key.modifiers & ~kShift) | held_));
  }
  KeyStroke result = key;
  if (result.kind == KeyStroke::Kind::kKey) result.modifiers |= held_;
  return result;
}

// After prefix d every key belongs to the disk command: none reaches the PC, so a slip of the
// finger cannot type into the program.
std::optional<KeyStroke> PrefixKeyLayer::DiskKey(const KeyStroke& key) {
  for (char drive : {'a', 'b'}) {
    if (IsKeyFor(key, drive)) {
      disk_drive_ = static_cast<char>(drive - 'a' + 'A');
      return std::nullopt;
    }
  }
  disk_ = false;
  for (char digit = '0'; digit <= '9'; ++digit) {
    if (IsKeyFor(key, digit)) disk_request_ = DiskRequest{disk_drive_, digit - '0'};
  }
  return std::nullopt;
}

std::optional<DiskRequest> PrefixKeyLayer::TakeDiskRequest() {
  std::optional<DiskRequest> request = disk_request_;
  disk_request_.reset();
  return request;
}

bool PrefixKeyLayer::TakePowerOff() { return std::exchange(power_off_, false); }

}  // namespace pc::terminal
