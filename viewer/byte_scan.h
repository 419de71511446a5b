#pragma once
// Scanning runs of the article's bytes sixteen at a time (SSE2, which every x86-64 has; plain
// loops elsewhere): counting line-break bytes after masking, and finding the next byte that is
// one of a few values.

#include <cstdint>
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

// `cr_before`: the byte before the run was a line end; it becomes whether the run's last byte is one.
LineBytes CountLineBytes(std::span<const uint8_t> bytes, uint8_t mask, bool& cr_before, uint8_t line_end = 0x0D);
int64_t CountCrs(std::span<const uint8_t> bytes, uint8_t mask, uint8_t line_end = 0x0D);

// The first byte from `from` that equals one of `values` (at most 8 of them), or nullptr.
const uint8_t* FindAnyOf(const uint8_t* from, const uint8_t* to, const std::vector<uint8_t>& values);

}  // namespace viewer
