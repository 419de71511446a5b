// int 16h: the keyboard service, and the 16-word key buffer in the BIOS data area that the hardware
// handler fills. Functions 00h/01h are the original ones: they see the grey keys of the enhanced
// keyboard as their classic counterparts and pass over keys the old keyboard did not have;
// 10h/11h return every key as stored.

#include <optional>

#include "platform/bios/bios.h"
#include "platform/bios/bios_data_area.h"

namespace pc {

namespace {
constexpr uint8_t kExtendedMarker = 0xE0;   // low byte of a grey key (or high byte of a grey
                                            // keypad Enter or slash)
constexpr uint8_t kEnhancedOnly = 0xF0;     // low byte of a key only functions 10h/11h report
constexpr uint8_t kLastClassicScan = 0x84;  // Ctrl-PgUp; beyond it the classic set had no keys

// The key as function 00h/01h reports it, or nothing when those functions skip it.
std::optional<uint16_t> ClassicKey(uint16_t key) {
  uint8_t scan = key >> 8, character = key & 0xFF;
  if (scan == kExtendedMarker) {
    // The grey Enter and slash become the main keyboard's.
    scan = (character == 0x0D || character == 0x0A) ? 0x1C : 0x35;
    return static_cast<uint16_t>((scan << 8) | character);
  }
  if (scan == 0) return key;  // a character typed with Alt and the keypad, or Ctrl-Break
  if (character == kEnhancedOnly) return std::nullopt;
  if (character == kExtendedMarker) return static_cast<uint16_t>(scan << 8);
  if (character == 0 && scan > kLastClassicScan) return std::nullopt;
  return key;
}

uint16_t EnhancedKey(uint16_t key) {
  if ((key & 0xFF) == kEnhancedOnly && (key >> 8) != 0) return key & 0xFF00;
  return key;
}
}  // namespace

void Bios::KeyboardService(Registers& regs) {
  machine_.Sti();
  switch (regs.ah()) {
    case 0x00:  // read key
      for (;;) {
        while (!KeyWaiting()) {
          machine_.Sti();
          machine_.WaitForInput();
        }
        if (auto key = ClassicKey(TakeBufferedKey())) {
          regs.ax = *key;
          return;
        }
      }
    case 0x01: {  // is a key waiting?
      bool found = SkipExtendedOnlyKeys();
      regs.set_zero(!found);
      if (found) {
        regs.ax = *ClassicKey(PeekBufferedKey());
      } else {
        // A program that polls in a loop lets the host sleep until something happens.
        machine_.WaitForInput();
      }
      break;
    }
    case 0x02:  // shift flags
      regs.set_al(ReadBda8(bda::kShiftFlags));
      break;
    case 0x05:  // store a key word in the buffer
      regs.set_al(StoreKey(regs.cx) ? 0 : 1);
      break;
    case 0x10:  // read key, enhanced keyboard
      while (!KeyWaiting()) {
        machine_.Sti();
        machine_.WaitForInput();
      }
      regs.ax = EnhancedKey(TakeBufferedKey());
      break;
    case 0x11:  // is a key waiting, enhanced keyboard
      regs.set_zero(!KeyWaiting());
      if (KeyWaiting()) {
        regs.ax = EnhancedKey(PeekBufferedKey());
      } else {
        machine_.WaitForInput();
      }
      break;
    case 0x12: {  // extended shift flags
      uint8_t held = ReadBda8(bda::kShiftFlags2), flags3 = ReadBda8(bda::kKeyboardFlags3);
      uint8_t high = held & (bda::kHeldLeftCtrl | bda::kHeldLeftAlt);
      if (flags3 & bda::kRightCtrl) high |= 0x04;
      if (flags3 & bda::kRightAlt) high |= 0x08;
      high |= held & (bda::kHeldScrollLock | bda::kHeldNumLock | bda::kHeldCapsLock);
      if (held & bda::kHeldSysReq) high |= 0x80;
      regs.set_al(ReadBda8(bda::kShiftFlags));
      regs.set_ah(high);
      break;
    }
    default:
      if (config_.other_keyboard_functions) config_.other_keyboard_functions(regs);
      break;
  }
}

bool IsKeyboardFunction(uint8_t ah) {
  switch (ah) {
    case 0x00:
    case 0x01:
    case 0x02:
    case 0x05:
    case 0x10:
    case 0x11:
    case 0x12: return true;
    default: return false;
  }
}

bool Bios::StoreKey(uint16_t key_word) {
  uint16_t tail = ReadBda16(bda::kKeyBufferTail);
  uint16_t next = static_cast<uint16_t>(tail + 2);
  if (next >= ReadBda16(bda::kKeyBufferEnd)) next = ReadBda16(bda::kKeyBufferStart);
  if (next == ReadBda16(bda::kKeyBufferHead)) return false;
  WriteBda16(tail, key_word);
  WriteBda16(bda::kKeyBufferTail, next);
  return true;
}

bool Bios::KeyWaiting() const {
  return ReadBda16(bda::kKeyBufferHead) != ReadBda16(bda::kKeyBufferTail);
}

uint16_t Bios::PeekBufferedKey() const { return ReadBda16(ReadBda16(bda::kKeyBufferHead)); }

uint16_t Bios::TakeBufferedKey() {
  uint16_t head = ReadBda16(bda::kKeyBufferHead);
  uint16_t key = ReadBda16(head);
  uint16_t next = static_cast<uint16_t>(head + 2);
  if (next >= ReadBda16(bda::kKeyBufferEnd)) next = ReadBda16(bda::kKeyBufferStart);
  WriteBda16(bda::kKeyBufferHead, next);
  return key;
}

void Bios::FlushKeyBuffer() {
  uint16_t start = ReadBda16(bda::kKeyBufferStart);
  WriteBda16(bda::kKeyBufferHead, start);
  WriteBda16(bda::kKeyBufferTail, start);
}

bool Bios::SkipExtendedOnlyKeys() {
  while (KeyWaiting()) {
    if (ClassicKey(PeekBufferedKey())) return true;
    TakeBufferedKey();
  }
  return false;
}

}  // namespace pc
