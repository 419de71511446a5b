/*
 * Checks the time arithmetic by direct calls, with no PC or data files behind them. Area zones are
 * signed hours from Greenwich, -5 for Eastern, while home zones carry the opposite sign, 5 for
 * Eastern. The hour there is therefore the hour here plus the home zone plus the area zone, and a
 * result outside 0 to 23 means another day. The expected texts include their blanks and
 * punctuation, which differ between the cases.
 */
#include "callzone/clock_arithmetic.h"

#include <gtest/gtest.h>

#include <ostream>

namespace callzone {
namespace {

// `hour` is on the twelve-hour dial, so midnight and noon are both 12; `joined` is the whole text,
// outer blanks included.
struct TimeThereCase {
  int16_t area_zone, area_code, home_zone;
  TimeOfDay now;
  const char* joined;
  int16_t hour;
  friend void PrintTo(const TimeThereCase& c, std::ostream* os) {
    *os << "area " << c.area_code << " at " << c.now.hour << ":" << c.now.minute;
  }
};

class TimeThereTable : public ::testing::TestWithParam<TimeThereCase> {};

TEST_P(TimeThereTable, ComputeTimeThere_JoinsPiecesAsHeadingShowsThem) {
  const TimeThereCase& c = GetParam();
  TimeThere t = ComputeTimeThere(c.area_zone, c.area_code, c.home_zone, c.now);
  EXPECT_EQ(t.Joined(), c.joined);
  EXPECT_EQ(t.ThereHour, c.hour);
}

// The sum `a` is hour + home_zone + area_zone. The first case gives 23 + 6 - 5 = 24, midnight
// tomorrow; the second gives 2 + 5 - 10 = -3, which is 21:00 yesterday. Texts for yesterday have a
// blank before am or pm and commas, the others neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeThereTable,
    ::testing::Values(
        // Central user, Eastern area, 23:30: midnight there, tomorrow.
        TimeThereCase{-5, 212, 6, {23, 30}, " 12:30am. tomorrow. ", 12},
        // Eastern user, Hawaii area, 02:10: yesterday evening there.
        TimeThereCase{-10, 808, 5, {2, 10}, " 9:10 pm., yesterday, ", 9},
        // Newfoundland runs half an hour ahead of Atlantic time.
        TimeThereCase{-4, 709, 4, {10, 45}, " 11:15am. ", 11},
        TimeThereCase{-4, 709, 4, {23, 40}, " 12:10am. tomorrow. ", 12},
        TimeThereCase{-5, 212, 5, {0, 5}, " 12:05am. ", 12},
        TimeThereCase{-5, 212, 5, {12, 0}, " 12:00pm. ", 12},
        TimeThereCase{-5, 212, 6, {14, 5}, " 3:05pm. ", 3},
        TimeThereCase{-8, 213, 4, {3, 0}, " 11:00 pm., yesterday, ", 11},    // a = -1
        TimeThereCase{-10, 808, -2, {0, 0}, " 12:00 pm., yesterday, ", 12},  // a = -12
        // A typed Greenwich zone far east of a western area: before noon on the previous day.
        TimeThereCase{-10, 808, -5, {1, 20}, " 10:20 am., yesterday, ", 10},  // a = -14
        TimeThereCase{-4, 809, 10, {23, 0}, " 5:00am. tomorrow. ", 5}));      // a = 29

// The home zone is passed by reference and lowered before it is used: 14 + 5 - 6 = 13 gives
// 1:05pm, and the next call gives 14 + 4 - 6 = 12.
TEST(ShiftedTimeText, LowersHomeZoneByOneHourEachCall) {
  int16_t home = 6;
  EXPECT_EQ(ShiftedTimeText(-6, 615, home, {14, 5}), "the time is 1:05pm. ");
  EXPECT_EQ(home, 5);
  EXPECT_EQ(ShiftedTimeText(-6, 615, home, {14, 5}), "the time is 12:05pm. ");
  EXPECT_EQ(home, 4);
}

// The difference is area zone plus home zone: -7 + 6 = -1 is one hour earlier, 1 + 6 = 7 is later,
// and 0 has its own wording.
TEST(DifferenceText, CountsHoursWithUnitAndDirection) {
  EXPECT_EQ(DifferenceText(-7, 6), " 1 hour earlier than here.");
  EXPECT_EQ(DifferenceText(-8, 6), " 2 hours earlier than here.");
  EXPECT_EQ(DifferenceText(-6, 6), " the same as here.");
  EXPECT_EQ(DifferenceText(1, 6), " 7 hours later than here.");
  EXPECT_EQ(DifferenceText(5, 5), " 10 hours later than here.");
}

// Hours 0 and 12 both show as 12, and 13 shows as 1. Minutes keep two digits, as in 1:07.
TEST(FormatHereTime, TwelveHourDialWithMidnightAndNoonAsTwelve) {
  EXPECT_EQ(FormatHereTime({14, 5}), " 2:05 pm");
  EXPECT_EQ(FormatHereTime({0, 30}), " 12:30 am");
  EXPECT_EQ(FormatHereTime({12, 0}), " 12:00 pm");
  EXPECT_EQ(FormatHereTime({0, 15}), " 12:15 am");
  EXPECT_EQ(FormatHereTime({13, 7}), " 1:07 pm");
  EXPECT_EQ(FormatHereTime({9, 40}), " 9:40 am");
}

}  // namespace
}  // namespace callzone
