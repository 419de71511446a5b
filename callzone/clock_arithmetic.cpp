/*
 * Adds the clock hour and two signed zone numbers; where the sum falls, from below -12 to 24 and
 * over, picks both the day wording and the am or pm mark. ComputeTimeThere returns the pieces and
 * ShiftedTimeText joins them, while the other functions word an offset, the PC's own time or the
 * minutes.
 */
#include "callzone/clock_arithmetic.h"

#include <cstdlib>

#include "callzone/number_text.h"

namespace callzone {

std::string MinuteText(int minute) {
  return std::string(":") + char('0' + minute / 10) + char('0' + minute % 10);
}

TimeThere ComputeTimeThere(int16_t area_zone, int16_t area_code, int16_t home_zone, TimeOfDay now) {
  int hour = now.hour;
  int minute = now.minute;
  // The half hour goes in before the zones, so that its carry reaches the day test below: 23:45
  // becomes hour 24, minute 15.
  if (area_code == kNewfoundlandCode) {
    minute += 30;
    if (minute >= 60) {
      minute -= 60;
      hour += 1;
    }
  }
  // At 1:00 in zone 5, an area at -8 gives -2, shown as 10 pm yesterday; at 23:00 in zone 8, an
  // area at -5 gives 26, shown as 2 am tomorrow.
  int a = area_zone + hour + home_zone;
  TimeThere t;
  t.ThereDay = " ";
  t.ThereAmPm = "am.";
  if (a >= 24) {
    a -= 24;
    t.ThereDay = " tomorrow. ";
    if (a == 0) a = 12;
  } else if (a < -12) {
    // Only a typed Greenwich zone far east of an area far west gets here: the time there lies
    // before noon on the previous day.
    a += 24;
    t.ThereDay = ", yesterday, ";
    t.ThereAmPm = " am.";
  } else {
    if (a >= 12) {
      a -= 12;
      t.ThereAmPm = "pm.";
    }
    if (a < 0) {
      a += 12;
      t.ThereDay = ", yesterday, ";
      t.ThereAmPm = " pm.";
    }
    if (a == 0) a = 12;
  }
  t.ThereHour = static_cast<int16_t>(a);
  t.ThereHourText = NumberText(t.ThereHour);
  t.ThereMinuteText = MinuteText(minute);
  return t;
}

std::string ShiftedTimeText(int16_t area_zone, int16_t area_code, int16_t& home_zone,
                            TimeOfDay now) {
  // This changes the caller's variable, so a second call without restoring it lands a further hour
  // west.
  home_zone = static_cast<int16_t>(home_zone - 1);
  return "the time is" + ComputeTimeThere(area_zone, area_code, home_zone, now).Joined();
}

std::string DifferenceText(int16_t country_zone, int16_t home_zone) {
  int d = country_zone + home_zone;
  int n = std::abs(d);
  std::string unit = n == 1 ? " hour " : " hours ";
  if (d < 0) return NumberText(static_cast<int16_t>(n)) + unit + "earlier than here.";
  if (d == 0) return " the same as here.";
  return NumberText(static_cast<int16_t>(n)) + unit + "later than here.";
}

std::string FormatHereTime(TimeOfDay now) {
  int h = now.hour;
  std::string suffix = " am";
  if (h >= 12) {
    h -= 12;
    suffix = " pm";
  }
  if (h == 0) h = 12;
  return NumberText(static_cast<int16_t>(h)) + MinuteText(now.minute) + suffix;
}

}  // namespace callzone
