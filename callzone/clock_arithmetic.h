#pragma once
// The time in other zones, worked out by shifting the PC's clock by whole hours. The PC's clock is
// taken to show standard time in the user's zone; no daylight saving is applied anywhere.
//
// Sign conventions: the user's zone (HomeZone) counts hours WEST of Greenwich (Eastern is 5);
// area and country zones count hours EAST of Greenwich (Eastern is -5). The offset from here to
// there is therefore zone there + HomeZone.

#include <cstdint>
#include <string>

namespace callzone {

struct TimeOfDay {
  int hour = 0;    // 0 to 23
  int minute = 0;  // 0 to 59
};

// The 12-hour time at an area code, in the pieces the area lookup joins into its heading.
struct TimeThere {
  int16_t ThereHour = 12;       // 1 to 12
  std::string ThereHourText;    // NumberText of ThereHour: " 3", " 12"
  std::string ThereMinuteText;  // ":05"
  std::string ThereAmPm;        // "am.", "pm.", or " pm." / " am." with "yesterday"
  std::string ThereDay;         // " ", " tomorrow. " or ", yesterday, "

  std::string Joined() const { return ThereHourText + ThereMinuteText + ThereAmPm + ThereDay; }
};

constexpr int16_t kNewfoundlandCode = 709;  // half an hour ahead of Atlantic time

TimeThere ComputeTimeThere(int16_t area_zone, int16_t area_code, int16_t home_zone, TimeOfDay now);

// "the time is" and the time one hour west of the area's zone. Lowers home_zone by one hour as it
// works; the caller puts the saved zone back.
std::string ShiftedTimeText(int16_t area_zone, int16_t area_code, int16_t& home_zone,
                            TimeOfDay now);

// The end of "Local Time there is ...": " 2 hours earlier than here.", " the same as here.".
std::string DifferenceText(int16_t country_zone, int16_t home_zone);

// The PC's time for the clock line: " 2:05 pm", " 12:30 am".
std::string FormatHereTime(TimeOfDay now);

// ":" and the minutes as two digits.
std::string MinuteText(int minute);

}  // namespace callzone
