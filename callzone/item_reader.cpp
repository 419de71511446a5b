/*
 * Walks one position through the bytes: a read skips blanks, takes the item and steps over one
 * separator, so the next read starts at the following item. A failed read does not put the
 * position back. Numbers go through the bare-item path and are checked afterwards.
 */
#include "callzone/item_reader.h"

#include <cmath>

#include "callzone/number_text.h"

namespace callzone {

namespace {
constexpr char kEndOfFileMark = 0x1A;
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

// Looks ahead without moving the position, so trailing empty lines end the data instead of giving
// empty items.
bool ItemReader::AtEnd() const {
  for (size_t i = at_; i < bytes_.size(); ++i) {
    char c = bytes_[i];
    if (c == kEndOfFileMark) return true;
    if (!IsBlank(c) && c != '\r' && c != '\n') return false;
  }
  return true;
}

// The end-of-file mark ends an item too, but SkipSeparator does not step over it, so later reads
// also find the end.
bool ItemReader::AtLineEnd(size_t at) const {
  return at >= bytes_.size() || bytes_[at] == '\r' || bytes_[at] == '\n' ||
         bytes_[at] == kEndOfFileMark;
}

void ItemReader::SkipSeparator() {
  if (at_ >= bytes_.size()) return;
  if (bytes_[at_] == ',') {
    ++at_;
  } else if (bytes_[at_] == '\r') {
    ++at_;
    // CR LF is one separator; taking only the CR would add an empty item at such a line end.
    if (at_ < bytes_.size() && bytes_[at_] == '\n') ++at_;
  } else if (bytes_[at_] == '\n') {
    ++at_;
  }
}

std::optional<std::string> ItemReader::NextBareItem() {
  // A line end counts exactly like a comma: an empty line, or a comma at the end of a line, is an
  // empty item.
  while (at_ < bytes_.size() && IsBlank(bytes_[at_])) ++at_;
  if (AtEnd()) return std::nullopt;
  size_t start = at_;
  while (at_ < bytes_.size() && bytes_[at_] != ',' && !AtLineEnd(at_)) ++at_;
  std::string item(bytes_.substr(start, at_ - start));
  SkipSeparator();
  return Trim(std::move(item));
}

std::optional<std::string> ItemReader::ReadText() {
  while (at_ < bytes_.size() && IsBlank(bytes_[at_])) ++at_;
  if (AtEnd()) return std::nullopt;
  if (bytes_[at_] != '"') return NextBareItem();
  size_t start = ++at_;
  while (at_ < bytes_.size() && bytes_[at_] != '"' && !AtLineEnd(at_)) ++at_;
  if (at_ >= bytes_.size() || bytes_[at_] != '"') return std::nullopt;
  std::string item(bytes_.substr(start, at_ - start));
  ++at_;
  // Whatever stands between the closing quote and the separator is not part of the item.
  while (at_ < bytes_.size() && bytes_[at_] != ',' && !AtLineEnd(at_)) ++at_;
  SkipSeparator();
  return item;
}

std::optional<int16_t> ItemReader::ReadNumber() {
  std::optional<std::string> item = NextBareItem();
  if (!item || item->empty()) return std::nullopt;
  const std::string& text = *item;
  size_t i = 0;
  if (text[i] == '-') ++i;
  size_t digits_from = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  bool has_digits = i > digits_from;
  if (i < text.size() && text[i] == '.') {
    size_t fraction_from = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    has_digits = has_digits || i > fraction_from;
  }
  // Accepts the forms 5, -5, 5. and .5 but not a lone point, a plus sign or trailing characters.
  if (!has_digits || i != text.size()) return std::nullopt;
  double value = std::round(TextValue(text));
  // Tested after rounding and before the cast: 32767.4 becomes 32767 and passes, 32767.5 becomes
  // 32768 and fails.
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<int16_t>(value);
}

}  // namespace callzone
