#include "callzone/split_text.h"

#include <algorithm>

#include "callzone/number_text.h"

namespace callzone {

namespace {
// Positions below are 1-based, as the rules for the break are written: 0 means "not found".
size_t Position(const std::string& text, char c) {
  size_t at = text.find(c);
  return at == std::string::npos ? 0 : at + 1;
}
}  // namespace

SplitLines SplitText(const std::string& text, char separator, int width) {
  SplitLines lines;
  const size_t limit = width < 0 ? 0 : static_cast<size_t>(width);
  size_t p = Position(text, separator);
  if (p == 0 && text.size() > limit) {
    size_t q = Position(text, ' ');
    lines.line1 = q == 0 ? std::string() : text.substr(0, q - 1);
    lines.line3 = text.substr(q);
  } else {
    lines.line1 = text;
  }
  if (p > 0 && p < limit) {
    lines.line1 = text.substr(0, p);
    lines.line3 = text.substr(p);
  } else if (p > 0 && p >= limit) {
    // "one two three, four" with a comma and width 10 has p = 14, so the search starts at 10 and
    // steps back to the blank at 8, giving "one two " and "three, four".
    size_t at = std::max<size_t>(std::min(p, limit), 1);
    while (at > 1 && text[at - 1] != ' ') --at;
    lines.line1 = text.substr(0, at);
    lines.line3 = text.substr(at);
  }
  if (lines.line3.size() > 40) {
    size_t r = Position(lines.line3, '&');
    if (r > 0) {
      lines.line2 = lines.line3.substr(0, r);
      lines.line3 = lines.line3.substr(r);
    }
  }
  lines.line1 = TrimLeft(lines.line1);
  lines.line2 = TrimLeft(lines.line2);
  lines.line3 = TrimLeft(lines.line3);
  return lines;
}

}  // namespace callzone
