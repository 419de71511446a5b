/*
 * Checks the calendar arithmetic on fixed dates: each row is turned into a day number and back,
 * and the weekday is worked out from that number alone.
 */
#include "platform/knowledge/civil_date.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(CivilDate, DayNumbersAndBack) {
  // The last row lies before 1970: day -1 must be a Wednesday, (-1 + 4) % 7 = 3.
  struct Case {
    int year, month, day;
    int64_t days;
    int weekday;
  } cases[] = {
      {1970, 1, 1, 0, 4},     {1980, 1, 1, 3652, 2},    {1992, 2, 29, 8094, 6},
      {2000, 3, 1, 11017, 3}, {2099, 12, 31, 47481, 4}, {1969, 12, 31, -1, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaysFromCivil(c.year, c.month, c.day), c.days)
        << c.year << "-" << c.month << "-" << c.day;
    CivilDate back = CivilFromDays(c.days);
    EXPECT_EQ(back.year, c.year);
    EXPECT_EQ(back.month, c.month);
    EXPECT_EQ(back.day, c.day);
    EXPECT_EQ(Weekday(c.days), c.weekday) << c.days;
  }
}

TEST(CivilDate, LeapYearsAndMonthLengths) {
  EXPECT_EQ(DaysInMonth(1992, 2), 29);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(1991, 4), 30);
  // Truncating division would give 0 and put the last second of 1969 into 1970.
  EXPECT_EQ(FloorDiv(-1, kSecondsPerDay), -1);
  EXPECT_EQ(FloorDiv(kSecondsPerDay, kSecondsPerDay), 1);
}

}  // namespace
}  // namespace pc
