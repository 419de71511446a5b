#pragma once
// Scanning runs of the article's bytes sixteen at a time (SSE2, which every x86-64 has; plain
// loops elsewhere): counting line-break bytes after masking, and finding the next byte that is
// one of a few values.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace viewer {

// `line_end` is the byte that ends a line: CR (0Dh), or LF in a file without CRs, where the roles
// of the two swap (see text_scanner.h). The names below are those of the CR case.
struct LineBytes {
  int64_t crs = 0;    // bytes that are the line end after masking
  int64_t lfs = 0;    // the other of CR and LF after masking
  int64_t pairs = 0;  // those right after a line end
};

// `cr_before`: the byte before the run was a line end; it becomes whether the run's last byte is
// one.
LineBytes CountLineBytes(std::span<const uint8_t> bytes, uint8_t mask, bool& cr_before,
                         uint8_t line_end = 0x0D);
int64_t CountCrs(std::span<const uint8_t> bytes, uint8_t mask, uint8_t line_end = 0x0D);

// The first byte from `from` that equals one of `values` (at most 8 of them), or nullptr.
const uint8_t* FindAnyOf(const uint8_t* from, const uint8_t* to,
                         const std::vector<uint8_t>& values);

// The last byte from `from` up to `to` that is CR or LF after masking, or nullptr.
const uint8_t* FindLastBreakByte(const uint8_t* from, const uint8_t* to, uint8_t mask);

// A byte that one vector compare finds: (byte | fold) == value. A letter in either case has fold
// 20h and its small letter as the value; any other single byte has fold 0.
struct KeyByte {
  uint8_t value = 0;
  uint8_t fold = 0;
  bool Matches(uint8_t b) const { return static_cast<uint8_t>(b | fold) == value; }
};

// Starts from `from` to `last` (inclusive) at which the byte `first_offset` on matches `first` and
// the one `second_offset` on matches `second`, thirty-two or sixteen starts at a time; `check` is
// asked about each such start in order, and the first it accepts is the value (nullptr: none).
// The bytes from `from` to `last` + the larger offset must be readable.
const uint8_t* FindPairStarts(const uint8_t* from, const uint8_t* last, KeyByte first,
                              size_t first_offset, KeyByte second, size_t second_offset,
                              const std::function<bool(const uint8_t*)>& check);

}  // namespace viewer
