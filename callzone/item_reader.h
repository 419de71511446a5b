#pragma once
// Reads the items of the program's table files from their bytes: items separated by commas or line
// ends, text either in double quotes (taken as it stands) or bare (trimmed), numbers as decimal
// integers. Every read is bounded by the buffer; a read that does not fit fails instead of
// guessing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace callzone {

class ItemReader {
 public:
  explicit ItemReader(std::string_view bytes) : bytes_(bytes) {}

  // True when nothing but line ends, blanks and an end-of-file mark is left.
  bool AtEnd() const;

  // The next item as text; nullopt when no item is left or a quote is not closed on its line.
  std::optional<std::string> ReadText();
  // The next item as a 16-bit number (a fraction is taken to the nearest integer); nullopt when no
  // item is left or the item is not a number in range.
  std::optional<int16_t> ReadNumber();

 private:
  // The raw characters of the next item, after its leading blanks; moves past its separator.
  std::optional<std::string> NextBareItem();
  void SkipSeparator();
  bool AtLineEnd(size_t at) const;

  std::string_view bytes_;
  size_t at_ = 0;
};

}  // namespace callzone
