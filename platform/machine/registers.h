/*
 * Only the 16-bit registers are stored; the byte halves are computed from them on each access, so
 * ax and ah/al cannot disagree. Handlers take the record by reference, so a chained handler's
 * results reach the first caller without copying.
 */
#pragma once
// The registers a service call passes and returns, as a plain record. The carry flag is the error
// signal of DOS and most BIOS services.

#include <cstdint>

namespace pc {

struct Registers {
  // Masks at the positions of the x86 FLAGS register: bits 0, 6 and 9.
  static constexpr uint16_t kCarryFlag = 0x0001;
  static constexpr uint16_t kZeroFlag = 0x0040;
  static constexpr uint16_t kInterruptFlag = 0x0200;

  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  uint16_t si = 0, di = 0, bp = 0, sp = 0;
  uint16_t ds = 0, es = 0, ss = 0;
  uint16_t flags = 0;

  uint8_t ah() const { return ax >> 8; }
  uint8_t al() const { return ax & 0xFF; }
  uint8_t bh() const { return bx >> 8; }
  uint8_t bl() const { return bx & 0xFF; }
  uint8_t ch() const { return cx >> 8; }
  uint8_t cl() const { return cx & 0xFF; }
  uint8_t dh() const { return dx >> 8; }
  uint8_t dl() const { return dx & 0xFF; }
  // A half setter keeps the other half: with ax = 0x1234, set_ah(0x30) gives 0x3034.
  void set_ah(uint8_t v) { ax = static_cast<uint16_t>((ax & 0x00FF) | (v << 8)); }
  void set_al(uint8_t v) { ax = static_cast<uint16_t>((ax & 0xFF00) | v); }
  void set_bh(uint8_t v) { bx = static_cast<uint16_t>((bx & 0x00FF) | (v << 8)); }
  void set_bl(uint8_t v) { bx = static_cast<uint16_t>((bx & 0xFF00) | v); }
  void set_ch(uint8_t v) { cx = static_cast<uint16_t>((cx & 0x00FF) | (v << 8)); }
  void set_cl(uint8_t v) { cx = static_cast<uint16_t>((cx & 0xFF00) | v); }
  void set_dh(uint8_t v) { dx = static_cast<uint16_t>((dx & 0x00FF) | (v << 8)); }
  void set_dl(uint8_t v) { dx = static_cast<uint16_t>((dx & 0xFF00) | v); }

  bool carry() const { return flags & kCarryFlag; }
  // Changes its own bit alone, so the other flags survive.
  void set_carry(bool on) { flags = on ? (flags | kCarryFlag) : (flags & ~kCarryFlag); }
  bool zero() const { return flags & kZeroFlag; }
  void set_zero(bool on) { flags = on ? (flags | kZeroFlag) : (flags & ~kZeroFlag); }
};

}  // namespace pc
