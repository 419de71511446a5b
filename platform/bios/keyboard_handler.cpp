// int 09h: the hardware keyboard handler. It reads the scan code latched in port 60h (scan code
// set 1, make and break codes, E0h before the grey keys), keeps the shift and lock state in the
// BIOS data area, turns keys into key words by the US layout and stores them in the buffer that
// int 16h reads. Ctrl-Break, Alt with keypad digits and Print Screen are handled here too.

#include <array>

#include "platform/bios/bios.h"
#include "platform/bios/bios_data_area.h"
#include "platform/knowledge/ports.h"
#include "platform/knowledge/us_layout.h"

namespace pc {

namespace {
using port::kEndOfInterrupt;
using port::kKeyboardData;
using port::kPicCommand;
using port::kSystemControl;
constexpr uint8_t kKeyboardAcknowledge = 0x80;
constexpr uint8_t kBreakBit = 0x80;

// Full buffer: a short high tone, as the PC gives.
constexpr uint16_t kFullBufferDivisor = 1193182 / 2000;
constexpr uint64_t kFullBufferMicros = 55'000;

// Scan codes with a meaning of their own.
constexpr uint8_t kScanCtrl = 0x1D, kScanLeftShift = 0x2A, kScanRightShift = 0x36;
constexpr uint8_t kScanAlt = 0x38, kScanCapsLock = 0x3A, kScanNumLock = 0x45;
constexpr uint8_t kScanScrollLock = 0x46, kScanKeypadStar = 0x37, kScanInsert = 0x52;

using us_layout::KeyWords;
using us_layout::kNone;

bool IsKeypadDigitKey(uint8_t scan) {
  return scan >= 0x47 && scan <= 0x53 && scan != 0x4A && scan != 0x4E;
}

int KeypadDigit(uint8_t scan) {
  switch (scan) {
    case 0x47: return 7;
    case 0x48: return 8;
    case 0x49: return 9;
    case 0x4B: return 4;
    case 0x4C: return 5;
    case 0x4D: return 6;
    case 0x4F: return 1;
    case 0x50: return 2;
    case 0x51: return 3;
    default: return 0;  // 52h
  }
}

bool IsLetterKey(uint8_t scan) {
  return (scan >= 0x10 && scan <= 0x19) || (scan >= 0x1E && scan <= 0x26) ||
         (scan >= 0x2C && scan <= 0x32);
}
}  // namespace

void Bios::KeyboardInterrupt(Registers&) {
  machine_.Sti();
  uint8_t code = machine_.In(kKeyboardData);
  TranslateScanCode(code);
  uint8_t control = machine_.In(kSystemControl);
  machine_.Out(kSystemControl, control | kKeyboardAcknowledge);
  machine_.Out(kSystemControl, control);
  machine_.Cli();
  machine_.Out(kPicCommand, kEndOfInterrupt);
  if (beep_after_eoi_) {
    beep_after_eoi_ = false;
    Beep(kFullBufferDivisor, kFullBufferMicros);
  }
  if (print_screen_after_eoi_) {
    print_screen_after_eoi_ = false;
    Registers regs;
    machine_.Int(0x05, regs);
  }
}

void Bios::TranslateScanCode(uint8_t code) {
  uint8_t flags3 = ReadBda8(bda::kKeyboardFlags3);
  if (code == 0xE0) {
    WriteBda8(bda::kKeyboardFlags3, flags3 | bda::kLastE0);
    return;
  }
  if (code == 0xE1) {
    WriteBda8(bda::kKeyboardFlags3, flags3 | bda::kLastE1);
    return;
  }
  bool extended = flags3 & bda::kLastE0;
  flags3 &= ~bda::kLastE0;
  WriteBda8(bda::kKeyboardFlags3, flags3);
  bool make = !(code & kBreakBit);
  uint8_t scan = code & ~kBreakBit;

  // Pause is E1 1D 45 E1 9D C5: its bytes are passed over (the machine has no pause state).
  if (flags3 & bda::kLastE1) {
    if (scan != kScanCtrl) WriteBda8(bda::kKeyboardFlags3, flags3 & ~bda::kLastE1);
    return;
  }
  // The keyboard wraps grey keys in shift codes of its own; they mean nothing to the BIOS.
  if (extended && (scan == kScanLeftShift || scan == kScanRightShift)) return;

  uint8_t flags = ReadBda8(bda::kShiftFlags);
  uint8_t held = ReadBda8(bda::kShiftFlags2);
  auto set_bit = [](uint8_t& byte, uint8_t bit, bool on) {
    byte = static_cast<uint8_t>(on ? (byte | bit) : (byte & ~bit));
  };
  auto store_flags = [&] {
    set_bit(flags, bda::kShiftCtrl, (held & bda::kHeldLeftCtrl) || (flags3 & bda::kRightCtrl));
    set_bit(flags, bda::kShiftAlt, (held & bda::kHeldLeftAlt) || (flags3 & bda::kRightAlt));
    WriteBda8(bda::kShiftFlags, flags);
    WriteBda8(bda::kShiftFlags2, held);
    WriteBda8(bda::kKeyboardFlags3, flags3);
  };

  switch (scan) {
    case kScanLeftShift:
      set_bit(flags, bda::kShiftLeft, make);
      store_flags();
      return;
    case kScanRightShift:
      set_bit(flags, bda::kShiftRight, make);
      store_flags();
      return;
    case kScanCtrl:
      if (extended) set_bit(flags3, bda::kRightCtrl, make);
      else set_bit(held, bda::kHeldLeftCtrl, make);
      store_flags();
      return;
    case kScanAlt: {
      if (extended) set_bit(flags3, bda::kRightAlt, make);
      else set_bit(held, bda::kHeldLeftAlt, make);
      store_flags();
      // Letting go of Alt delivers the character composed on the keypad.
      uint8_t composed = ReadBda8(bda::kAltKeypad);
      if (!make && !(flags & bda::kShiftAlt)) {
        WriteBda8(bda::kAltKeypad, 0);
        if (composed != 0 && !StoreKey(composed)) beep_after_eoi_ = true;
      }
      return;
    }
    case kScanCapsLock:
    case kScanNumLock: ToggleLock(scan, make); return;
    case kScanScrollLock:
      if (!(flags & bda::kShiftCtrl)) {
        ToggleLock(scan, make);
        return;
      }
      // Ctrl-Break (Ctrl with Pause, or with Scroll Lock on the older keyboard).
      if (make) {
        FlushKeyBuffer();
        StoreKey(0x0000);
        WriteBda8(bda::kBreakFlag, ReadBda8(bda::kBreakFlag) | 0x80);
        Registers regs;
        machine_.Int(0x1B, regs);
      }
      return;
    default: break;
  }

  if (scan == kScanInsert) {
    bool numeric = !extended && (((flags & bda::kShiftNumLock) != 0) !=
                                 ((flags & (bda::kShiftLeft | bda::kShiftRight)) != 0));
    if (!make) {
      set_bit(held, bda::kHeldInsert, false);
      store_flags();
      return;
    }
    // Insert toggles once per press, not on the keyboard's repeats, and not when it types 0.
    if (!(held & bda::kHeldInsert) && !numeric && !(flags & (bda::kShiftAlt | bda::kShiftCtrl))) {
      flags ^= bda::kShiftInsert;
    }
    set_bit(held, bda::kHeldInsert, true);
    store_flags();
  }
  if (!make) return;

  bool shifted = flags & (bda::kShiftLeft | bda::kShiftRight);
  if (extended && scan == kScanKeypadStar) {  // Print Screen
    if (!(flags & (bda::kShiftAlt | bda::kShiftCtrl))) print_screen_after_eoi_ = true;
    return;
  }
  if (!extended && scan == kScanKeypadStar && shifted) {  // Shift-PrtSc of the older keyboard
    print_screen_after_eoi_ = true;
    return;
  }

  if ((flags & bda::kShiftAlt) && !extended && IsKeypadDigitKey(scan)) {
    uint8_t composed = ReadBda8(bda::kAltKeypad);
    WriteBda8(bda::kAltKeypad, static_cast<uint8_t>(composed * 10 + KeypadDigit(scan)));
    return;
  }

  KeyWords words = extended ? us_layout::ExtendedKeyWords(scan) : us_layout::KeyWordsOf(scan);
  uint16_t key;
  if (flags & bda::kShiftAlt) {
    key = words.alt;
  } else if (flags & bda::kShiftCtrl) {
    key = words.ctrl;
  } else if (!extended && IsKeypadDigitKey(scan)) {
    key = (((flags & bda::kShiftNumLock) != 0) != shifted) ? words.shift : words.normal;
  } else if (IsLetterKey(scan)) {
    key = (((flags & bda::kShiftCapsLock) != 0) != shifted) ? words.shift : words.normal;
  } else {
    key = shifted ? words.shift : words.normal;
  }
  if (key == kNone) return;
  if (!StoreKey(key)) beep_after_eoi_ = true;
}

void Bios::ToggleLock(uint8_t scan, bool make) {
  uint8_t flags = ReadBda8(bda::kShiftFlags);
  uint8_t held = ReadBda8(bda::kShiftFlags2);
  uint8_t lock = scan == kScanCapsLock  ? bda::kShiftCapsLock
                 : scan == kScanNumLock ? bda::kShiftNumLock
                                        : bda::kShiftScrollLock;
  uint8_t hold = scan == kScanCapsLock  ? bda::kHeldCapsLock
                 : scan == kScanNumLock ? bda::kHeldNumLock
                                        : bda::kHeldScrollLock;
  if (make) {
    // The keyboard repeats a held key; the lock changes once per press.
    if (!(held & hold)) flags ^= lock;
    held |= hold;
  } else {
    held &= ~hold;
  }
  WriteBda8(bda::kShiftFlags, flags);
  WriteBda8(bda::kShiftFlags2, held);
  uint8_t leds = ((flags & bda::kShiftScrollLock) ? 1 : 0) |
                 ((flags & bda::kShiftNumLock) ? 2 : 0) | ((flags & bda::kShiftCapsLock) ? 4 : 0);
  WriteBda8(bda::kKeyboardLeds, static_cast<uint8_t>((ReadBda8(bda::kKeyboardLeds) & ~7) | leds));
}

}  // namespace pc
