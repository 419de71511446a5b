#pragma once
// Checking and reading the date and time the user types in the utilities: "hh:mm:ss" in 24-hour
// form (minutes and seconds may be left out) and "mm-dd-yy" or "mm-dd-yyyy".

#include <optional>
#include <string>

namespace callzone {

struct TimeEntry {
  int hour = 0, minute = 0, second = 0;
};
struct DateEntry {
  int month = 1, day = 1, year = 1980;
};

// nullopt when the text is not a valid time: "" is not, nor is an hour above 23 or minutes or
// seconds above 59.
std::optional<TimeEntry> ReadTimeEntry(const std::string& text);
// nullopt when the text is not a valid date: month 1 to 12, day 1 to 31, year 1980 to 2099 (a
// year below 1900 has 1900 added). Whether the month has that day is DOS's to say.
std::optional<DateEntry> ReadDateEntry(const std::string& text);

inline bool ValidTime(const std::string& text) { return ReadTimeEntry(text).has_value(); }
inline bool ValidDate(const std::string& text) { return ReadDateEntry(text).has_value(); }

}  // namespace callzone
