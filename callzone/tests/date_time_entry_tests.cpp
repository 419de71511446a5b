/*
 * Checks how typed times and dates are split into numbers and which ones are refused, by direct
 * calls without a screen.
 */
#include "callzone/date_time_entry.h"

#include <gtest/gtest.h>

namespace callzone {
namespace {

TEST(TimeEntry, MissingPartsReadAsZeroAndOutOfRangePartsAreInvalid) {
  std::optional<TimeEntry> t = ReadTimeEntry("12:30");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->hour, 12);
  EXPECT_EQ(t->minute, 30);
  EXPECT_EQ(t->second, 0);
  t = ReadTimeEntry("7");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->hour, 7);
  t = ReadTimeEntry("23:59:59");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->second, 59);
  // An empty entry is refused although missing minutes and seconds read as zero; 24 and 9999 are
  // taken as hours beyond 23.
  for (const char* invalid : {"", "25:00:00", "12:75", "12:30:61", "24", "9999"}) {
    EXPECT_FALSE(ValidTime(invalid)) << invalid;
  }
}

TEST(DateEntry, TwoAndFourDigitYearsAndTheLimits) {
  std::optional<DateEntry> d = ReadDateEntry("12-25-92");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->month, 12);
  EXPECT_EQ(d->day, 25);
  EXPECT_EQ(d->year, 1992);
  d = ReadDateEntry("12-25-1992");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->year, 1992);
  // Whether February has a 30th is for DOS to say.
  EXPECT_TRUE(ValidDate("02-30-92"));
  // All three parts of a date are required, unlike those of a time. The year 79 fails because DOS
  // dates begin in 1980.
  for (const char* invalid :
       {"", "13-01-92", "12-32-92", "12-25-79", "12-25", "1225", "00-10-92", "9999"}) {
    EXPECT_FALSE(ValidDate(invalid)) << invalid;
  }
}

}  // namespace
}  // namespace callzone
