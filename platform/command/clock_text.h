#pragma once
// Dates and times as DOS's prompt shows and takes them: "Mon 12-21-1992", " 5:32:10.55p" (DATE,
// TIME, $D, $T), and the parsing of what the user types to set them.

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/dos_calls.h"

namespace pc::command {

std::string DateText(const dos::Date& date);  // "Mon 03-02-1992"
// "17:32:10.55" for $T; " 5:32:10.55p" for TIME.
std::string TimeText(const dos::Time& time, bool twelve_hour);

// "3-2-92", "03/02/1992", "3.2.92": month, day, year (two digits are 1980-2079); nullopt when
// it is no date of that form. DOS itself judges whether the day exists.
std::optional<dos::Date> ParseDate(std::string_view text);
// "17:32", "5:32p", "5:32:10.55", "5.32": nullopt when it is no time of that form.
std::optional<dos::Time> ParseTime(std::string_view text);

}  // namespace pc::command
