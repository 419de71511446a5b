/*
 * Expands one KeyStroke into the scan-code events of a complete press and release, appended to
 * whatever the caller's vector already holds. Special kinds write their own sequence and return,
 * while an ordinary key leaves the switch and is wrapped in its modifiers. Nothing is remembered
 * between calls, so each call must release whatever it presses.
 */
#include "platform/frontend/terminal/key_stroke.h"

#include <initializer_list>

namespace pc::terminal {
namespace {

void Append(std::vector<InputEvent>& out, std::initializer_list<uint8_t> codes) {
  for (uint8_t code : codes) out.push_back(InputEvent::Scan(code));
}

// The E0 byte precedes the break code as well as the make code: extended 47h gives E0 47 down and
// E0 C7 up.
void AppendPlain(std::vector<InputEvent>& out, uint8_t scan, bool extended, bool make) {
  if (extended) out.push_back(InputEvent::Scan(scan::kExtended));
  out.push_back(InputEvent::Scan(make ? scan : static_cast<uint8_t>(scan | scan::kBreakBit)));
}

void AppendPadKey(std::vector<InputEvent>& out, uint8_t scan_code) {
  AppendPlain(out, scan_code, false, true);
  AppendPlain(out, scan_code, false, false);
}

}  // namespace

void AppendScanCodes(const KeyStroke& key, std::vector<InputEvent>& out) {
  using Kind = KeyStroke::Kind;
  switch (key.kind) {
    case Kind::kCtrlBreak:
      Append(out, {scan::kCtrl, scan::kExtended, scan::kScrollLock, scan::kExtended,
                   scan::kScrollLock | scan::kBreakBit, scan::kCtrl | scan::kBreakBit});
      return;
    case Kind::kPause: Append(out, {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}); return;
    case Kind::kPrintScreen:
      Append(out, {scan::kExtended, scan::kLeftShift, scan::kExtended, scan::kPadMultiply,
                   scan::kExtended, scan::kPadMultiply | scan::kBreakBit, scan::kExtended,
                   scan::kLeftShift | scan::kBreakBit});
      return;
    case Kind::kAltNumpad: {
      AppendPlain(out, scan::kAlt, false, true);
      const int value = key.character;
      // Leading zeros are left out: 65 types 6, 5; 200 types 2, 0, 0; and 0 still types one 0.
      if (value >= 100) AppendPadKey(out, scan::kPadDigits[value / 100]);
      if (value >= 10) AppendPadKey(out, scan::kPadDigits[value / 10 % 10]);
      AppendPadKey(out, scan::kPadDigits[value % 10]);
      // Releasing Alt is what ends the number and delivers the character, so it must follow the
      // last digit.
      AppendPlain(out, scan::kAlt, false, false);
      return;
    }
    case Kind::kKey: break;
  }
  if (key.modifiers & kCtrl) AppendPlain(out, scan::kCtrl, false, true);
  if (key.modifiers & kAlt) AppendPlain(out, scan::kAlt, false, true);
  if (key.modifiers & kShift) AppendPlain(out, scan::kLeftShift, false, true);
  AppendPlain(out, key.scan, key.extended, true);
  AppendPlain(out, key.scan, key.extended, false);
  if (key.modifiers & kShift) AppendPlain(out, scan::kLeftShift, false, false);
  if (key.modifiers & kAlt) AppendPlain(out, scan::kAlt, false, false);
  if (key.modifiers & kCtrl) AppendPlain(out, scan::kCtrl, false, false);
}

}  // namespace pc::terminal
