#include "viewer/byte_scan.h"

#include <algorithm>
#include <bit>
#include <cstring>

// Bytes compared many at a time through the compiler's vector extensions: sixteen (SSE2, which
// every x86-64 has) or, where the processor has AVX2, thirty-two. Lanes that compare equal are -1,
// so subtracting them counts in each lane, for up to 255 rounds before the lanes are summed.
typedef char Bytes16 __attribute__((vector_size(16)));
typedef char Bytes32 __attribute__((vector_size(32)));

namespace viewer {

namespace {

constexpr uint8_t kCr = 0x0D, kLf = 0x0A;

// The byte that may follow a line end as part of the break: LF after CR; CR after LF, which a
// file read with LF line ends does not hold.
constexpr uint8_t Follower(uint8_t line_end) { return line_end == kCr ? kLf : kCr; }
constexpr size_t kRoundsPerSum = 128;

template <class V>
[[gnu::always_inline]] inline V Load(const uint8_t* at) {
  V v;
  __builtin_memcpy(&v, at, sizeof v);
  return v;
}

template <class V>
[[gnu::always_inline]] inline V Splat(uint8_t b) {
  // memset, which the compiler makes one broadcast; `V{} + b` became an insert per lane.
  V v;
  __builtin_memset(&v, b, sizeof v);
  return v;
}

// The lanes' bytes summed, sixteen at a time by psadbw against zero (SSE2) where there is one.
template <class V>
[[gnu::always_inline]] inline int64_t SumLanes(V counts) {
#if defined(__SSE2__)
  typedef long long Words2 __attribute__((vector_size(16)));
  Bytes16 halves[sizeof(V) / 16];
  __builtin_memcpy(halves, &counts, sizeof halves);
  int64_t sum = 0;
  for (const Bytes16& half : halves) {
    Words2 words = reinterpret_cast<Words2>(
        __builtin_ia32_psadbw128(reinterpret_cast<Bytes16>(half), Bytes16{}));
    sum += words[0] + words[1];
  }
  return sum;
#else
  int64_t sum = 0;
  for (size_t lane = 0; lane < sizeof(V); ++lane) sum += static_cast<uint8_t>(counts[lane]);
  return sum;
#endif
}

template <bool kMasked, class V>
[[gnu::always_inline]] inline V Masked(V v, V masks) {
  if constexpr (kMasked) return v & masks;
  return v;
}

// Counts whole vectors of `bytes` from index 0 while they fit; `first_before` holds the bytes
// before each byte of the first vector (the byte before the run, then its own first bytes), and
// each later vector's are loaded one byte back. The index reached. `kMasked`: the mask is not
// FFh, so each byte is masked before it is compared.
template <class V, bool kMasked>
[[gnu::always_inline]] inline size_t CountLineVectors(std::span<const uint8_t> bytes,
                                                      V first_before, uint8_t mask,
                                                      uint8_t line_end, LineBytes& counts) {
  const V masks = Splat<V>(mask), crs = Splat<V>(line_end), lfs = Splat<V>(Follower(line_end));
  constexpr size_t kWidth = sizeof(V);
  size_t i = 0;
  V before = Masked<kMasked>(first_before, masks);
  while (i + kWidth <= bytes.size()) {
    V cr_lanes{}, lf_lanes{}, pair_lanes{};
    for (size_t round = 0; round < kRoundsPerSum && i + kWidth <= bytes.size();
         ++round, i += kWidth) {
      if (i > 0) before = Masked<kMasked>(Load<V>(bytes.data() + i - 1), masks);
      V v = Masked<kMasked>(Load<V>(bytes.data() + i), masks);
      V lf = v == lfs;
      cr_lanes -= v == crs;
      lf_lanes -= lf;
      pair_lanes -= lf & (before == crs);
    }
    counts.crs += SumLanes(cr_lanes);
    counts.lfs += SumLanes(lf_lanes);
    counts.pairs += SumLanes(pair_lanes);
  }
  return i;
}

// The bytes before each of the first vector's: the byte before the run, then the run's own.
template <class V>
[[gnu::always_inline]] inline V FirstBefore(std::span<const uint8_t> bytes, uint8_t byte_before) {
  uint8_t shifted[sizeof(V)] = {byte_before};
  std::memcpy(shifted + 1, bytes.data(), std::min(bytes.size(), sizeof(V) - 1));
  return Load<V>(shifted);
}

template <class V>
[[gnu::always_inline]] inline size_t CountLines(std::span<const uint8_t> bytes, uint8_t byte_before,
                                                uint8_t mask, uint8_t line_end, LineBytes& counts) {
  const V first_before = FirstBefore<V>(bytes, byte_before);
  return mask == 0xFF ? CountLineVectors<V, false>(bytes, first_before, mask, line_end, counts)
                      : CountLineVectors<V, true>(bytes, first_before, mask, line_end, counts);
}

template <class V>
[[gnu::always_inline]] inline size_t CountCrVectors(std::span<const uint8_t> bytes, uint8_t mask,
                                                    uint8_t line_end, int64_t& count) {
  const V masks = Splat<V>(mask), crs = Splat<V>(line_end);
  constexpr size_t kWidth = sizeof(V);
  size_t i = 0;
  while (i + kWidth <= bytes.size()) {
    V lanes{};
    for (size_t round = 0; round < kRoundsPerSum && i + kWidth <= bytes.size();
         ++round, i += kWidth) {
      lanes -= (Load<V>(bytes.data() + i) & masks) == crs;
    }
    count += SumLanes(lanes);
  }
  return i;
}

#if defined(__x86_64__)
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
__attribute__((target("avx2"))) size_t CountLinesAvx2(std::span<const uint8_t> bytes,
                                                      uint8_t byte_before, uint8_t mask,
                                                      uint8_t line_end, LineBytes& counts) {
  return CountLines<Bytes32>(bytes, byte_before, mask, line_end, counts);
}
__attribute__((target("avx2"))) size_t CountCrVectorsAvx2(std::span<const uint8_t> bytes,
                                                          uint8_t mask, uint8_t line_end,
                                                          int64_t& count) {
  return CountCrVectors<Bytes32>(bytes, mask, line_end, count);
}
#else
bool HasAvx2() { return false; }
size_t CountLinesAvx2(std::span<const uint8_t> bytes, uint8_t byte_before, uint8_t mask,
                      uint8_t line_end, LineBytes& counts) {
  return CountLines<Bytes16>(bytes, byte_before, mask, line_end, counts);
}
size_t CountCrVectorsAvx2(std::span<const uint8_t> bytes, uint8_t mask, uint8_t line_end,
                          int64_t& count) {
  return CountCrVectors<Bytes16>(bytes, mask, line_end, count);
}
#endif

// Blocks of starts as wide as V while they fit; the start reached, or nullptr with `found` set.
template <class V>
[[gnu::always_inline]] inline const uint8_t* PairBlocks(
    const uint8_t* from, const uint8_t* last, KeyByte first, size_t first_offset, KeyByte second,
    size_t second_offset, const std::function<bool(const uint8_t*)>& check, const uint8_t*& found) {
  const V first_fold = Splat<V>(first.fold), first_value = Splat<V>(first.value);
  const V second_fold = Splat<V>(second.fold), second_value = Splat<V>(second.value);
  for (; from + sizeof(V) - 1 <= last; from += sizeof(V)) {
    V both = ((Load<V>(from + first_offset) | first_fold) == first_value) &
             ((Load<V>(from + second_offset) | second_fold) == second_value);
    uint32_t bits = 0;
    if constexpr (sizeof(V) == 32) {
#if defined(__clang__)
      // clang (the fuzz build) wants the 256-bit builtin's target on this template itself: two
      // 128-bit halves instead.
      Bytes16 halves[2];
      std::memcpy(halves, &both, sizeof halves);
      bits = static_cast<uint32_t>(__builtin_ia32_pmovmskb128(halves[0])) |
             static_cast<uint32_t>(__builtin_ia32_pmovmskb128(halves[1])) << 16;
#else
      bits = static_cast<uint32_t>(__builtin_ia32_pmovmskb256(both));
#endif
    } else {
      bits = static_cast<uint32_t>(__builtin_ia32_pmovmskb128(both));
    }
    for (; bits != 0; bits &= bits - 1) {
      const uint8_t* start = from + std::countr_zero(bits);
      if (check(start)) {
        found = start;
        return nullptr;
      }
    }
  }
  return from;
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) const uint8_t* PairBlocksAvx2(
    const uint8_t* from, const uint8_t* last, KeyByte first, size_t first_offset, KeyByte second,
    size_t second_offset, const std::function<bool(const uint8_t*)>& check, const uint8_t*& found) {
  return PairBlocks<Bytes32>(from, last, first, first_offset, second, second_offset, check, found);
}
#endif

}  // namespace

const uint8_t* FindPairStarts(const uint8_t* from, const uint8_t* last, KeyByte first,
                              size_t first_offset, KeyByte second, size_t second_offset,
                              const std::function<bool(const uint8_t*)>& check) {
  if (from > last) return nullptr;
  const uint8_t* found = nullptr;
#if defined(__x86_64__)
  from = HasAvx2()
             ? PairBlocksAvx2(from, last, first, first_offset, second, second_offset, check, found)
             : PairBlocks<Bytes16>(from, last, first, first_offset, second, second_offset, check,
                                   found);
  if (!from) return found;
#endif
  for (; from <= last; ++from) {
    if (first.Matches(from[first_offset]) && second.Matches(from[second_offset]) && check(from))
      return from;
  }
  return nullptr;
}

LineBytes CountLineBytes(std::span<const uint8_t> bytes, uint8_t mask, bool& cr_before,
                         uint8_t line_end) {
  LineBytes counts;
  if (bytes.empty()) return counts;
  const uint8_t follower = Follower(line_end);
  // Each byte is paired with the one before it; the first with the byte before the run.
  const uint8_t byte_before = cr_before ? line_end : 0;
  size_t i = HasAvx2() ? CountLinesAvx2(bytes, byte_before, mask, line_end, counts)
                       : CountLines<Bytes16>(bytes, byte_before, mask, line_end, counts);
  for (; i < bytes.size(); ++i) {
    uint8_t b = bytes[i] & mask;
    uint8_t before = i > 0 ? bytes[i - 1] & mask : byte_before;
    counts.crs += b == line_end;
    counts.lfs += b == follower;
    counts.pairs += b == follower && before == line_end;
  }
  cr_before = (bytes.back() & mask) == line_end;
  return counts;
}

int64_t CountCrs(std::span<const uint8_t> bytes, uint8_t mask, uint8_t line_end) {
  int64_t count = 0;
  size_t i = HasAvx2() ? CountCrVectorsAvx2(bytes, mask, line_end, count)
                       : CountCrVectors<Bytes16>(bytes, mask, line_end, count);
  for (; i < bytes.size(); ++i) count += (bytes[i] & mask) == line_end;
  return count;
}

const uint8_t* FindLastBreakByte(const uint8_t* from, const uint8_t* to, uint8_t mask) {
#if defined(__SSE2__)
  const Bytes16 masks = Splat<Bytes16>(mask), crs = Splat<Bytes16>(kCr), lfs = Splat<Bytes16>(kLf);
  for (; to - from >= 16; to -= 16) {
    Bytes16 v = Load<Bytes16>(to - 16) & masks;
    if (auto bits = static_cast<uint32_t>(__builtin_ia32_pmovmskb128((v == crs) | (v == lfs)))) {
      return to - 16 + (31 - __builtin_clz(bits));
    }
  }
#endif
  while (to > from) {
    const auto b = static_cast<uint8_t>(*--to & mask);
    if (b == kCr || b == kLf) return to;
  }
  return nullptr;
}

const uint8_t* FindAnyOf(const uint8_t* from, const uint8_t* to,
                         const std::vector<uint8_t>& values) {
  if (from >= to) return nullptr;
  // One value: the C library's memchr is as wide as the processor allows.
  if (values.size() == 1)
    return static_cast<const uint8_t*>(
        std::memchr(from, values[0], static_cast<size_t>(to - from)));
#if defined(__SSE2__)
  Bytes16 wanted[8];
  const size_t n = values.size();
  for (size_t k = 0; k < n && k < 8; ++k) wanted[k] = Splat<Bytes16>(values[k]);
  for (; n <= 8 && from + 16 <= to; from += 16) {
    Bytes16 v = Load<Bytes16>(from);
    Bytes16 hits = v == wanted[0];
    for (size_t k = 1; k < n; ++k) hits |= v == wanted[k];
    if (auto bits = static_cast<uint32_t>(__builtin_ia32_pmovmskb128(hits)))
      return from + std::countr_zero(bits);
  }
#endif
  for (; from < to; ++from) {
    if (std::find(values.begin(), values.end(), *from) != values.end()) return from;
  }
  return nullptr;
}

}  // namespace viewer
