#include "viewer/text_search.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace viewer {

uint8_t UpperCase437(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  // 80h-A5h; everything from A6h on is its own capital.
  static constexpr uint8_t kHigh[] = {
      0x80, 0x9A, 0x90, 0x41, 0x8E, 0x41, 0x8F, 0x80, 0x45, 0x45, 0x45, 0x49, 0x49, 0x49,
      0x8E, 0x8F, 0x90, 0x92, 0x92, 0x4F, 0x99, 0x4F, 0x55, 0x55, 0x59, 0x99, 0x9A, 0x9B,
      0x9C, 0x9D, 0x9E, 0x9F, 0x41, 0x49, 0x4F, 0x55, 0xA5, 0xA5};
  if (c >= 0x80 && c < 0x80 + sizeof kHigh) return kHigh[c - 0x80];
  return c;
}

SearchPattern::SearchPattern(std::string_view text, uint8_t mask, bool ignore_case) {
  for (int raw = 0; raw < 256; ++raw) {
    auto b = static_cast<uint8_t>(raw & mask);
    table_[raw] = ignore_case ? UpperCase437(b) : b;
    identity_ = identity_ && table_[raw] == raw;
  }
  for (char c : text) {
    auto b = static_cast<uint8_t>(c);
    folded_.push_back(static_cast<char>(ignore_case ? UpperCase437(b) : b));
  }
}

namespace {

int64_t CountCr(const uint8_t* from, const uint8_t* to) {
  int64_t count = 0;
  for (; from < to; ++from) count += *from == kCr;
  return count;
}

}  // namespace

std::optional<FoundText> SearchForward(TextScanner& scanner, const SearchPattern& pattern, FilePos start) {
  const std::string& needle = pattern.folded();
  const size_t m = needle.size();
  if (m == 0 || start < 0) return std::nullopt;
  // The chunk is the last m - 1 bytes of the page before (a match may begin there) and this page,
  // both folded.
  std::vector<uint8_t> chunk;
  chunk.reserve(static_cast<size_t>(kPageSize) + m);
  size_t carry = 0;
  int64_t breaks = 0;
  for (FilePos at = start; at <= scanner.last_pos();) {
    auto bytes = scanner.From(at);
    if (bytes.empty()) break;
    chunk.resize(carry + bytes.size());
    if (pattern.identity()) std::memcpy(chunk.data() + carry, bytes.data(), bytes.size());
    else for (size_t i = 0; i < bytes.size(); ++i) chunk[carry + i] = pattern.Fold(bytes[i]);
    const uint8_t* base = chunk.data();
    auto* hit = static_cast<const uint8_t*>(memmem(base, chunk.size(), needle.data(), m));
    if (hit) {
      auto k = static_cast<size_t>(hit - base);
      breaks += k >= carry ? CountCr(base + carry, hit) : -CountCr(hit, base + carry);
      return FoundText{at - static_cast<FilePos>(carry) + static_cast<FilePos>(k), breaks};
    }
    breaks += CountCr(base + carry, base + chunk.size());
    size_t keep = std::min(m - 1, chunk.size());
    std::memmove(chunk.data(), chunk.data() + chunk.size() - keep, keep);
    carry = keep;
    at += static_cast<FilePos>(bytes.size());
  }
  return std::nullopt;
}

std::optional<FilePos> SearchBackward(TextScanner& scanner, const SearchPattern& pattern, FilePos start) {
  const std::string& needle = pattern.folded();
  const size_t m = needle.size();
  if (m == 0 || start < 0) return std::nullopt;
  // The chunk is this page, up to and including `start` at first, then the first m - 1 bytes of
  // the page after it, folded.
  std::vector<uint8_t> chunk, tail;
  FilePos end = std::min(start, scanner.last_pos()) + 1;
  while (end > 0) {
    auto bytes = scanner.Before(end);
    if (bytes.empty()) break;
    chunk.resize(bytes.size() + tail.size());
    for (size_t i = 0; i < bytes.size(); ++i) chunk[i] = pattern.Fold(bytes[i]);
    std::copy(tail.begin(), tail.end(), chunk.begin() + static_cast<ptrdiff_t>(bytes.size()));
    FilePos first = end - static_cast<FilePos>(bytes.size());
    for (size_t q = chunk.size() >= m ? chunk.size() - m + 1 : 0; q-- > 0;) {
      if (chunk[q] == static_cast<uint8_t>(needle[0]) && std::memcmp(&chunk[q], needle.data(), m) == 0) {
        return first + static_cast<FilePos>(q);
      }
    }
    tail.assign(chunk.begin(), chunk.begin() + static_cast<ptrdiff_t>(std::min(m - 1, chunk.size())));
    end = first;
  }
  return std::nullopt;
}

}  // namespace viewer
