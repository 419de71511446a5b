/*
 * Formats 16-bit integers with a sign column, trims blanks and reads typed text back as numbers.
 * TextValue yields a double, which NearestInt16 can bring back into 16 bits.
 */
#include "callzone/number_text.h"

#include <cmath>

namespace callzone {

std::string NumberText(int16_t n) {
  // As an int, -32768 can be negated to 32768.
  int value = n;
  if (value < 0) return "-" + std::to_string(-value);
  return " " + std::to_string(value);
}

std::string PrintNumberText(int16_t n) { return NumberText(n) + " "; }

std::string TrimLeft(const std::string& text) {
  size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

std::string Trim(std::string text) {
  text = TrimLeft(text);
  size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

double TextValue(const std::string& text) {
  size_t at = text.find_first_not_of(' ');
  if (at == std::string::npos) return 0;
  double sign = 1;
  if (text[at] == '-' || text[at] == '+') {
    if (text[at] == '-') sign = -1;
    ++at;
  }
  // For " -12.5" the sign is -1 by now; the loops gather 12, then add 5 * 0.1, and the result is
  // -12.5.
  double value = 0;
  // Digits beyond any 16-bit quantity only saturate; no field is wider than 13 characters.
  while (at < text.size() && text[at] >= '0' && text[at] <= '9')
    value = value * 10 + (text[at++] - '0');
  if (at < text.size() && text[at] == '.') {
    double scale = 0.1;
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10) {
      value += (text[at] - '0') * scale;
    }
  }
  return sign * value;
}

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. The limits are tested before the
// cast because converting an out-of-range double is undefined.
int16_t NearestInt16(double value) {
  double rounded = std::round(value);
  if (rounded < -32768) return -32768;
  if (rounded > 32767) return 32767;
  return static_cast<int16_t>(rounded);
}

}  // namespace callzone
