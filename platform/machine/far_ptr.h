#pragma once
// A real-mode address: segment and offset, linear address = segment * 16 + offset.

#include <cstdint>

namespace pc {

struct FarPtr {
  uint16_t segment = 0;
  uint16_t offset = 0;

  constexpr uint32_t Linear() const { return (uint32_t{segment} << 4) + offset; }
  constexpr bool IsNull() const { return segment == 0 && offset == 0; }
  // The address `delta` bytes further on in the same segment (the offset wraps as on the CPU).
  constexpr FarPtr operator+(uint16_t delta) const {
    return {segment, static_cast<uint16_t>(offset + delta)};
  }
  // A vector as it is stored in the table: offset in the low word, segment in the high word.
  constexpr uint32_t AsDword() const { return (uint32_t{segment} << 16) | offset; }
  static constexpr FarPtr FromDword(uint32_t value) {
    return {static_cast<uint16_t>(value >> 16), static_cast<uint16_t>(value)};
  }
  constexpr bool operator==(const FarPtr&) const = default;
};

}  // namespace pc
