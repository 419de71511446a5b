#include "viewer/text_search.h"

#include "viewer/byte_scan.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace viewer {

uint8_t UpperCase437(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  // 80h-A5h; everything from A6h on is its own capital.
  static constexpr uint8_t kHigh[] = {0x80, 0x9A, 0x90, 0x41, 0x8E, 0x41, 0x8F, 0x80, 0x45, 0x45,
                                      0x45, 0x49, 0x49, 0x49, 0x8E, 0x8F, 0x90, 0x92, 0x92, 0x4F,
                                      0x99, 0x4F, 0x55, 0x55, 0x59, 0x99, 0x9A, 0x9B, 0x9C, 0x9D,
                                      0x9E, 0x9F, 0x41, 0x49, 0x4F, 0x55, 0xA5, 0xA5};
  if (c >= 0x80 && c < 0x80 + sizeof kHigh) return kHigh[c - 0x80];
  return c;
}

SearchPattern::SearchPattern(std::string_view text, uint8_t mask, bool ignore_case) {
  for (int raw = 0; raw < 256; ++raw) {
    auto b = static_cast<uint8_t>(raw & mask);
    table_[raw] = ignore_case ? UpperCase437(b) : b;
  }
  for (char c : text) {
    auto b = static_cast<uint8_t>(c);
    folded_.push_back(static_cast<char>(ignore_case ? UpperCase437(b) : b));
  }
  // Blanks and the commonest letters make poor keys; fewer raw forms make better ones.
  auto weight = [](uint8_t c) {
    if (c == ' ') return 20;
    if (std::string_view("ETAOINSHRetaoinshr").find(static_cast<char>(c)) != std::string_view::npos)
      return 10;
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z' ? 5 : 3;
  };
  // The raw forms of a pattern byte as one compare, when they are one byte or a letter's two cases.
  auto one_compare = [](const std::vector<uint8_t>& values) -> std::optional<KeyByte> {
    if (values.size() == 1) return KeyByte{values[0], 0};
    if (values.size() == 2 && (values[0] ^ values[1]) == 0x20)
      return KeyByte{static_cast<uint8_t>(values[0] | 0x20), 0x20};
    return std::nullopt;
  };
  size_t best_score = SIZE_MAX, second_score = SIZE_MAX;
  std::vector<std::optional<KeyByte>> compares(folded_.size());
  for (size_t k = 0; k < folded_.size(); ++k) {
    std::vector<uint8_t> values;
    for (int raw = 0; raw < 256; ++raw) {
      if (table_[raw] == static_cast<uint8_t>(folded_[k]))
        values.push_back(static_cast<uint8_t>(raw));
    }
    compares[k] = one_compare(values);
    size_t score = values.size() * static_cast<size_t>(weight(static_cast<uint8_t>(folded_[k])));
    if (score < best_score) {
      best_score = score;
      key_offset_ = k;
      key_values_ = std::move(values);
    }
  }
  if (key_values_.size() != 2 || !compares[key_offset_]) return;
  // The second byte: the best of the others that one compare finds.
  for (size_t k = 0; k < folded_.size(); ++k) {
    if (k == key_offset_ || !compares[k]) continue;
    size_t score = (compares[k]->fold ? 2u : 1u) *
                   static_cast<size_t>(weight(static_cast<uint8_t>(folded_[k])));
    if (score < second_score) {
      second_score = score;
      key_pair_ = KeyPair{*compares[key_offset_], key_offset_, *compares[k], k};
    }
  }
}

bool SearchPattern::MatchesAt(const uint8_t* at) const {
  for (size_t i = 0; i < folded_.size(); ++i) {
    if (table_[at[i]] != static_cast<uint8_t>(folded_[i])) return false;
  }
  return true;
}

namespace {

// The first match that lies wholly inside the run, as an index into it.
std::optional<size_t> FindInRun(std::span<const uint8_t> run, const SearchPattern& pattern) {
  const size_t m = pattern.folded().size(), k = pattern.key_offset();
  if (run.size() < m) return std::nullopt;
  const uint8_t* base = run.data();
  if (const auto& pair = pattern.key_pair()) {
    const uint8_t* start = FindPairStarts(base, base + (run.size() - m), pair->first,
                                          pair->first_offset, pair->second, pair->second_offset,
                                          [&](const uint8_t* at) { return pattern.MatchesAt(at); });
    if (!start) return std::nullopt;
    return static_cast<size_t>(start - base);
  }
  const uint8_t* last_key = base + (run.size() - m) + k;  // the key of the last start that fits
  for (const uint8_t* from = base + k; from <= last_key;) {
    const uint8_t* key = FindAnyOf(from, last_key + 1, pattern.key_values());
    if (!key) return std::nullopt;
    if (pattern.MatchesAt(key - k)) return static_cast<size_t>(key - k - base);
    from = key + 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<FoundText> SearchForward(TextScanner& scanner, const SearchPattern& pattern,
                                       FilePos start) {
  const size_t m = pattern.folded().size();
  if (m == 0 || start < 0) return std::nullopt;
  // A match may begin in the last m - 1 bytes of one run and end in the next: those are tried in
  // a small stitch of the two before the run itself. The runs come straight from the file.
  std::vector<uint8_t> tail, stitch;
  int64_t breaks = 0;
  const uint8_t mask = scanner.mask();
  std::optional<FoundText> found;
  scanner.Stream(start, [&](FilePos at, std::span<const uint8_t> bytes) {
    if (!tail.empty()) {
      stitch.assign(tail.begin(), tail.end());
      stitch.insert(stitch.end(), bytes.begin(),
                    bytes.begin() + static_cast<ptrdiff_t>(std::min(m - 1, bytes.size())));
      for (size_t s = 0; s < tail.size() && s + m <= stitch.size(); ++s) {
        if (!pattern.MatchesAt(stitch.data() + s)) continue;
        breaks -= CountCrs(std::span(tail).subspan(s), mask, scanner.line_end());
        found = FoundText{at - static_cast<FilePos>(tail.size() - s), breaks};
        return false;
      }
    }
    if (auto index = FindInRun(bytes, pattern)) {
      breaks += CountCrs(bytes.first(*index), mask, scanner.line_end());
      found = FoundText{at + static_cast<FilePos>(*index), breaks};
      return false;
    }
    breaks += CountCrs(bytes, mask, scanner.line_end());
    size_t keep = std::min(m - 1, bytes.size());
    if (keep < m - 1 && !tail.empty()) {
      // A short run (the file's end): what is kept is the old tail's end and the whole run.
      tail.insert(tail.end(), bytes.begin(), bytes.end());
      tail.erase(tail.begin(), tail.end() - static_cast<ptrdiff_t>(std::min(tail.size(), m - 1)));
    } else {
      tail.assign(bytes.end() - static_cast<ptrdiff_t>(keep), bytes.end());
    }
    return true;
  });
  return found;
}

std::optional<FilePos> SearchBackward(TextScanner& scanner, const SearchPattern& pattern,
                                      FilePos start) {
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
      if (chunk[q] == static_cast<uint8_t>(needle[0]) &&
          std::memcmp(&chunk[q], needle.data(), m) == 0) {
        return first + static_cast<FilePos>(q);
      }
    }
    tail.assign(chunk.begin(),
                chunk.begin() + static_cast<ptrdiff_t>(std::min(m - 1, chunk.size())));
    end = first;
  }
  return std::nullopt;
}

}  // namespace viewer
