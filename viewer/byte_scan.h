#pragma once
// Scanning runs of the article's bytes sixteen at a time (SSE2, which every x86-64 has; plain
// loops elsewhere): counting line-break bytes after masking, and finding the next byte that is
// one of a few values.

#include <cstdint>
#include <span>
#include <vector>

namespace viewer {

struct LineBytes {
  int64_t crs = 0;    // bytes that are CR after masking
  int64_t lfs = 0;    // LF after masking
  int64_t pairs = 0;  // LFs right after a CR
};

// `cr_before`: the byte before the run was a CR; it becomes whether the run's last byte is one.
LineBytes CountLineBytes(std::span<const uint8_t> bytes, uint8_t mask, bool& cr_before);
int64_t CountCrs(std::span<const uint8_t> bytes, uint8_t mask);

// The first byte from `from` that equals one of `values` (at most 8 of them), or nullptr.
const uint8_t* FindAnyOf(const uint8_t* from, const uint8_t* to, const std::vector<uint8_t>& values);

}  // namespace viewer
