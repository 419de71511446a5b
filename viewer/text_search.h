#pragma once
// Finding a text in the article, forwards or backwards, a page at a time. Bytes are compared after
// masking and, when case is ignored, after upper-casing by code page 437's table (accented letters
// become their capitals or plain capitals).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/byte_scan.h"
#include "viewer/text_scanner.h"

namespace viewer {

// The upper case of a code page 437 character, as the system's country table gives it.
uint8_t UpperCase437(uint8_t c);

class SearchPattern {
 public:
  SearchPattern(std::string_view text, uint8_t mask, bool ignore_case);
  const std::string& folded() const { return folded_; }
  uint8_t Fold(uint8_t raw) const { return table_[raw]; }
  // Whether the text stands at `at` (m bytes there).
  bool MatchesAt(const uint8_t* at) const;
  // Candidates are found by one byte of the pattern, the rarest-looking one: its offset in the
  // pattern and the raw bytes that fold to it.
  size_t key_offset() const { return key_offset_; }
  const std::vector<uint8_t>& key_values() const { return key_values_; }
  // When the key is a letter in either case (case ignored), two bytes of the pattern, each found
  // by one compare: candidates must have both, which a letter common in the text alone is not.
  struct KeyPair {
    KeyByte first;
    size_t first_offset = 0;
    KeyByte second;
    size_t second_offset = 0;
  };
  const std::optional<KeyPair>& key_pair() const { return key_pair_; }

 private:
  std::string folded_;
  std::array<uint8_t, 256> table_{};
  size_t key_offset_ = 0;
  std::vector<uint8_t> key_values_;
  std::optional<KeyPair> key_pair_;
};

struct FoundText {
  FilePos position = 0;
  int64_t breaks_before = 0;  // forwards: CR bytes from the start up to the match
};

// The first match at or after `start`, ending at or before the last byte.
std::optional<FoundText> SearchForward(TextScanner& scanner, const SearchPattern& pattern,
                                       FilePos start);
// The last match that ends at or before `start`.
std::optional<FilePos> SearchBackward(TextScanner& scanner, const SearchPattern& pattern,
                                      FilePos start);

}  // namespace viewer
