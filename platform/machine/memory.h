#pragma once
// The PC's memory: 1 MiB plus the 64 KiB above it that FFFF:FFFF can reach. Everything a program
// reaches by far address lives here: the vector table, the BIOS data area, video RAM, DOS's data,
// memory control blocks, PSPs and environments, DTAs.

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/far_ptr.h"

namespace pc {

class Memory {
 public:
  static constexpr uint32_t kSize = 0x110000;

  Memory() : bytes_(kSize, 0) {}

  uint8_t Read8(uint32_t linear) const { return linear < kSize ? bytes_[linear] : 0xFF; }
  void Write8(uint32_t linear, uint8_t value) {
    if (linear < kSize) bytes_[linear] = value;
  }
  uint16_t Read16(uint32_t linear) const { return Read8(linear) | (Read8(linear + 1) << 8); }
  void Write16(uint32_t linear, uint16_t value) {
    Write8(linear, value & 0xFF);
    Write8(linear + 1, value >> 8);
  }
  uint32_t Read32(uint32_t linear) const {
    return Read16(linear) | (uint32_t{Read16(linear + 2)} << 16);
  }
  void Write32(uint32_t linear, uint32_t value) {
    Write16(linear, value & 0xFFFF);
    Write16(linear + 2, value >> 16);
  }

  uint8_t Read8(FarPtr at) const { return Read8(at.Linear()); }
  void Write8(FarPtr at, uint8_t value) { Write8(at.Linear(), value); }
  uint16_t Read16(FarPtr at) const { return Read16(at.Linear()); }
  void Write16(FarPtr at, uint16_t value) { Write16(at.Linear(), value); }
  uint32_t Read32(FarPtr at) const { return Read32(at.Linear()); }
  void Write32(FarPtr at, uint32_t value) { Write32(at.Linear(), value); }
  FarPtr ReadFar(FarPtr at) const { return FarPtr::FromDword(Read32(at)); }
  void WriteFar(FarPtr at, FarPtr value) { Write32(at, value.AsDword()); }

  // Block moves, clipped at the top of memory.
  void ReadBlock(uint32_t linear, void* into, size_t count) const;
  void WriteBlock(uint32_t linear, const void* from, size_t count);
  void Fill(uint32_t linear, uint8_t value, size_t count);
  void ReadBlock(FarPtr at, void* into, size_t count) const { ReadBlock(at.Linear(), into, count); }
  void WriteBlock(FarPtr at, const void* from, size_t count) {
    WriteBlock(at.Linear(), from, count);
  }

  // Zero-terminated strings as DOS passes them (ASCIIZ); reading stops after max_length bytes.
  std::string ReadString(FarPtr at, size_t max_length = 255) const;
  // Writes the text and a terminating zero.
  void WriteString(FarPtr at, std::string_view text);

  // Direct access for devices that scan a whole region (the display); clipped like the others.
  const uint8_t* Data(uint32_t linear) const {
    return bytes_.data() + (linear < kSize ? linear : 0);
  }
  // The bytes a transfer of `count` from `linear` reaches, cut at the top of memory: how the DOS
  // kernel moves file data straight between the host and a program's buffer.
  std::span<uint8_t> Bytes(uint32_t linear, size_t count) {
    if (linear >= kSize) return {};
    return {bytes_.data() + linear, count < kSize - linear ? count : kSize - linear};
  }
  // Where bytes of the host's address space lie in this memory, if they all do.
  std::optional<uint32_t> LinearOf(std::span<const uint8_t> bytes) const {
    std::less_equal<const uint8_t*> at_or_before;
    const uint8_t* begin = bytes_.data();
    if (bytes.empty() || !at_or_before(begin, bytes.data()) ||
        !at_or_before(bytes.data() + bytes.size(), begin + kSize)) {
      return std::nullopt;
    }
    return static_cast<uint32_t>(bytes.data() - begin);
  }

  // A host buffer lent, while the object lives, to stand in for the memory at one place in one
  // transfer there: a DOS read whose bytes only host code will look at moves them straight into
  // it, one copy instead of two. Scopes nest (a read made by code that ran while one was lent).
  class StandIn {
   public:
    StandIn(Memory& memory, uint32_t linear, std::span<uint8_t> host)
        : memory_(memory), outer_(memory.stand_in_), linear_(linear), host_(host) {
      memory_.stand_in_ = this;
    }
    ~StandIn() { memory_.stand_in_ = outer_; }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;
    // Whether a transfer took the host buffer (so the memory at the place did not get the bytes).
    bool taken() const { return taken_; }

   private:
    friend class Memory;
    Memory& memory_;
    StandIn* outer_;
    uint32_t linear_;
    std::span<uint8_t> host_;
    bool taken_ = false;
  };
  // The lent host buffer for a transfer of `count` bytes at `linear`, once, if the innermost one
  // is lent for that place and holds them.
  std::optional<std::span<uint8_t>> TakeStandIn(uint32_t linear, size_t count) {
    StandIn* lent = stand_in_;
    if (!lent || lent->taken_ || lent->linear_ != linear || count > lent->host_.size()) {
      return std::nullopt;
    }
    lent->taken_ = true;
    return lent->host_.first(count);
  }

 private:
  std::vector<uint8_t> bytes_;
  StandIn* stand_in_ = nullptr;
};

}  // namespace pc
