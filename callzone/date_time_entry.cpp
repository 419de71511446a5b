/*
 * Cuts the typed text at its separators, reads the parts as numbers and returns an entry if all of
 * them are in range. Ranges are tested on the doubles before the casts to int, so a huge number is
 * refused rather than overflowing.
 */
#include "callzone/date_time_entry.h"

#include <vector>

#include "callzone/number_text.h"

namespace callzone {

namespace {
// The text cut at every `separator`.
std::vector<std::string> Parts(const std::string& text, char separator) {
  // Starts with one empty part, so parts[0] exists even for text without a separator; "12:" gives
  // "12" and "".
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

bool InRange(double value, int low, int high) { return value >= low && value <= high; }
}  // namespace

std::optional<TimeEntry> ReadTimeEntry(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::vector<std::string> parts = Parts(text, ':');
  double hour = TextValue(parts[0]);
  // Parts left out count as 0, so "9" is 9:00:00; a fourth part is ignored.
  double minute = parts.size() > 1 ? TextValue(parts[1]) : 0;
  double second = parts.size() > 2 ? TextValue(parts[2]) : 0;
  if (!InRange(hour, 0, 23) || !InRange(minute, 0, 59) || !InRange(second, 0, 59))
    return std::nullopt;
  return TimeEntry{static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second)};
}

std::optional<DateEntry> ReadDateEntry(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::vector<std::string> parts = Parts(text, '-');
  if (parts.size() < 3) return std::nullopt;
  double month = TextValue(parts[0]);
  double day = TextValue(parts[1]);
  // The year runs to the end of the text: "12-25-92-4" reads its year as 92.
  double year = TextValue(parts[2]);
  // 92 becomes 1992, but 05 becomes 1905 and is refused below, so 2005 has to be typed in full.
  if (year < 1900) year += 1900;
  if (!InRange(month, 1, 12) || !InRange(day, 1, 31) || !InRange(year, 1980, 2099))
    return std::nullopt;
  return DateEntry{static_cast<int>(month), static_cast<int>(day), static_cast<int>(year)};
}

}  // namespace callzone
