/*
 * Converts dates and times between DOS's numeric fields and prompt text. Both parsers trim the
 * input, split it with Numbers and then check ranges themselves, so a malformed entry yields
 * nullopt and never a partial value.
 */
#include "platform/command/clock_text.h"

#include <cstdio>
#include <vector>

namespace pc::command {

namespace {

constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Numbers separated by any of `separators`; nullopt at any other character or an empty number.
std::optional<std::vector<int>> Numbers(std::string_view text, std::string_view separators) {
  std::vector<int> numbers;
  // -1 means no digit has been seen since the last separator, which is how doubled, leading and
  // trailing separators are refused: "3-2-92" gives 3, 2, 92, but "3--2" fails.
  int value = -1;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      // Checked after each digit, so a long run of digits stops well before int can overflow.
      if (value > 9999) return std::nullopt;
    } else if (separators.find(c) != std::string_view::npos && value >= 0) {
      numbers.push_back(value);
      value = -1;
    } else {
      return std::nullopt;
    }
  }
  if (value < 0) return std::nullopt;
  numbers.push_back(value);
  return numbers;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string DateText(const dos::Date& date) {
  char text[32];
  // The remainder keeps the index inside the table whatever weekday is passed in.
  std::snprintf(text, sizeof text, "%s %02u-%02u-%04u", kWeekdays[date.weekday % 7], date.month,
                date.day, date.year);
  return text;
}

std::string TimeText(const dos::Time& time, bool twelve_hour) {
  char text[32];
  if (!twelve_hour) {
    std::snprintf(text, sizeof text, "%2u:%02u:%02u.%02u", time.hour, time.minute, time.second,
                  time.hundredths);
    return text;
  }
  // Hours 0 and 12 both show as 12, and the suffix tells them apart: 0:05 is "12:05" with a, 13:05
  // is " 1:05" with p.
  unsigned hour = time.hour % 12 == 0 ? 12 : time.hour % 12;
  std::snprintf(text, sizeof text, "%2u:%02u:%02u.%02u%c", hour, time.minute, time.second,
                time.hundredths, time.hour < 12 ? 'a' : 'p');
  return text;
}

std::optional<dos::Date> ParseDate(std::string_view text) {
  std::optional<std::vector<int>> numbers = Numbers(Trimmed(text), "-/.");
  if (!numbers || numbers->size() != 3) return std::nullopt;
  int year = (*numbers)[2];
  // Two-digit years pivot at 80: 79 becomes 2079 and 80 becomes 1980.
  if (year < 100) year += year < 80 ? 2000 : 1900;
  // These limits make the casts to a byte lossless; a zero month or day passes here and is left to
  // DOS.
  if ((*numbers)[0] > 12 || (*numbers)[1] > 31) return std::nullopt;
  dos::Date date;
  date.month = static_cast<uint8_t>((*numbers)[0]);
  date.day = static_cast<uint8_t>((*numbers)[1]);
  date.year = static_cast<uint16_t>(year);
  return date;
}

std::optional<dos::Time> ParseTime(std::string_view text) {
  text = Trimmed(text);
  int afternoon = -1;  // -1 a 24-hour time, 0 a.m., 1 p.m.
  if (!text.empty()) {
    // Setting bit 20h folds the letter to lower case, so "P" works like "p".
    char last = static_cast<char>(text.back() | 0x20);
    if (last == 'a' || last == 'p') {
      afternoon = last == 'p' ? 1 : 0;
      text.remove_suffix(1);
    }
  }
  std::optional<std::vector<int>> numbers = Numbers(Trimmed(text), ":.");
  if (!numbers || numbers->size() > 4) return std::nullopt;
  // Fields left out count as zero, so "5p" means 17:00:00.00.
  numbers->resize(4, 0);
  int hour = (*numbers)[0];
  if (afternoon >= 0) {
    if (hour < 1 || hour > 12) return std::nullopt;
    // The remainder sends 12 to 0 before the afternoon is added: 12a is hour 0, 12p is 12 and 5p
    // is 17.
    hour = hour % 12 + (afternoon ? 12 : 0);
  }
  if (hour > 23 || (*numbers)[1] > 59 || (*numbers)[2] > 59 || (*numbers)[3] > 99)
    return std::nullopt;
  return dos::Time{static_cast<uint8_t>(hour), static_cast<uint8_t>((*numbers)[1]),
                   static_cast<uint8_t>((*numbers)[2]), static_cast<uint8_t>((*numbers)[3])};
}

}  // namespace pc::command
