#pragma once
// The prefix key: a key (Ctrl-] by default) that, followed by another key, types a PC key that a
// terminal or window manager would keep for itself. After the prefix:
//   1..9 0   F1..F10        - =   F11 F12        (Alt-digit: Alt-F1..Alt-F10 at once)
//   a c s    hold Alt, Ctrl or Shift for the next key (they add up: prefix a s 3 is Alt-Shift-F3)
//   b        Ctrl-Break     p     Pause          r     Print Screen
//   d        change a disk: then a digit, the disk to put into A: (0 takes it out); a or b first
//            names the drive (prefix d b 2: disk 2 into B:). Nothing is typed; the front end
//            takes the request.
//   q        power the PC off: the front end asks first; y powers it off as a hang-up does, any
//            other key cancels. Nothing is typed.
//   Esc      cancel         the prefix again: the prefix key itself
//   any other key: that key with the held modifiers.

#include <cstdint>
#include <optional>

#include "platform/frontend/terminal/key_stroke.h"

namespace pc::terminal {

// A disk the user asked to put into a drive.
struct DiskRequest {
  char drive = 'A';
  int disk = 0;  // 1..9; 0: the drive is left empty
  bool operator==(const DiskRequest&) const = default;
};

class PrefixKeyLayer {
 public:
  // prefix: the key that starts a prefix sequence; none turns the layer off.
  explicit PrefixKeyLayer(std::optional<KeyStroke> prefix) : prefix_(prefix) {}

  // Takes the next key; returns the key to type, or nothing while a prefix sequence goes on.
  std::optional<KeyStroke> Filter(const KeyStroke& key);

  // The disk change the last keys asked for, once; nothing otherwise.
  std::optional<DiskRequest> TakeDiskRequest();

  // Whether the power-off question is open: the key after prefix q answers it.
  bool asking_power_off() const { return asking_power_off_; }
  // Whether the user answered yes since the last call.
  bool TakePowerOff();

 private:
  std::optional<KeyStroke> DiskKey(const KeyStroke& key);

  std::optional<KeyStroke> prefix_;
  bool armed_ = false;
  bool disk_ = false;  // after prefix d: a drive letter or the disk's number comes next
  uint8_t held_ = 0;
  char disk_drive_ = 'A';
  std::optional<DiskRequest> disk_request_;
  bool asking_power_off_ = false;
  bool power_off_ = false;
};

}  // namespace pc::terminal
