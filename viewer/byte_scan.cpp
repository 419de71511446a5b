#include "viewer/byte_scan.h"

#include <algorithm>
#include <bit>

// SSE2 through the compiler's vector extensions: sixteen bytes compared at once, and the byte
// mask of the result.
#if defined(__SSE2__)
typedef char Bytes16 __attribute__((vector_size(16)));
static inline Bytes16 Load16(const uint8_t* at) {
  Bytes16 v;
  __builtin_memcpy(&v, at, 16);
  return v;
}
static inline uint32_t MaskOf(Bytes16 v) { return static_cast<uint32_t>(__builtin_ia32_pmovmskb128(v)); }
static inline Bytes16 Splat(uint8_t b) {
  auto c = static_cast<char>(b);
  return Bytes16{c, c, c, c, c, c, c, c, c, c, c, c, c, c, c, c};
}
#endif

namespace viewer {

namespace {
constexpr uint8_t kCr = 0x0D, kLf = 0x0A;
}

#if defined(__SSE2__)
namespace {
// Lanes that compare equal are -1: subtracting them counts in each lane, for up to 255 rounds.
int64_t SumLanes(Bytes16 counts) {
  int64_t sum = 0;
  for (int lane = 0; lane < 16; ++lane) sum += static_cast<uint8_t>(counts[lane]);
  return sum;
}
constexpr size_t kRoundsPerSum = 128;
}  // namespace
#endif

LineBytes CountLineBytes(std::span<const uint8_t> bytes, uint8_t mask, bool& cr_before) {
  LineBytes counts;
  if (bytes.empty()) return counts;
  // The first byte pairs with the one before the run; from then on each byte with the one before.
  uint8_t first = bytes[0] & mask;
  counts.crs += first == kCr;
  counts.lfs += first == kLf;
  counts.pairs += first == kLf && cr_before;
  size_t i = 1;
#if defined(__SSE2__)
  const Bytes16 masks = Splat(mask), crs = Splat(kCr), lfs = Splat(kLf);
  while (i + 16 <= bytes.size()) {
    Bytes16 cr_lanes{}, lf_lanes{}, pair_lanes{};
    for (size_t round = 0; round < kRoundsPerSum && i + 16 <= bytes.size(); ++round, i += 16) {
      Bytes16 v = Load16(bytes.data() + i) & masks;
      Bytes16 before = Load16(bytes.data() + i - 1) & masks;
      Bytes16 lf = v == lfs;
      cr_lanes -= v == crs;
      lf_lanes -= lf;
      pair_lanes -= lf & (before == crs);
    }
    counts.crs += SumLanes(cr_lanes);
    counts.lfs += SumLanes(lf_lanes);
    counts.pairs += SumLanes(pair_lanes);
  }
#endif
  for (; i < bytes.size(); ++i) {
    uint8_t b = bytes[i] & mask;
    counts.crs += b == kCr;
    counts.lfs += b == kLf;
    counts.pairs += b == kLf && (bytes[i - 1] & mask) == kCr;
  }
  cr_before = (bytes.back() & mask) == kCr;
  return counts;
}

int64_t CountCrs(std::span<const uint8_t> bytes, uint8_t mask) {
  int64_t count = 0;
  size_t i = 0;
#if defined(__SSE2__)
  const Bytes16 masks = Splat(mask), crs = Splat(kCr);
  while (i + 16 <= bytes.size()) {
    Bytes16 lanes{};
    for (size_t round = 0; round < kRoundsPerSum && i + 16 <= bytes.size(); ++round, i += 16) {
      lanes -= (Load16(bytes.data() + i) & masks) == crs;
    }
    count += SumLanes(lanes);
  }
#endif
  for (; i < bytes.size(); ++i) count += (bytes[i] & mask) == kCr;
  return count;
}

const uint8_t* FindAnyOf(const uint8_t* from, const uint8_t* to, const std::vector<uint8_t>& values) {
#if defined(__SSE2__)
  Bytes16 wanted[8];
  const size_t n = values.size();
  for (size_t k = 0; k < n && k < 8; ++k) wanted[k] = Splat(values[k]);
  for (; n <= 8 && from + 16 <= to; from += 16) {
    Bytes16 v = Load16(from);
    Bytes16 hits = v == wanted[0];
    for (size_t k = 1; k < n; ++k) hits |= v == wanted[k];
    if (uint32_t bits = MaskOf(hits)) return from + std::countr_zero(bits);
  }
#endif
  for (; from < to; ++from) {
    if (std::find(values.begin(), values.end(), *from) != values.end()) return from;
  }
  return nullptr;
}

}  // namespace viewer
