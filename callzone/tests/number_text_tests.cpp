/*
 * Pins how numbers are turned into text and back. One position before the digits holds a minus or
 * a blank, and reading text stops at the first character that cannot belong to the number, so
 * "12-25" gives 12.
 */
#include "callzone/number_text.h"

#include <gtest/gtest.h>

namespace callzone {
namespace {

TEST(NumberText, SignPositionBeforeTheDigits) {
  EXPECT_EQ(NumberText(3), " 3");
  EXPECT_EQ(NumberText(-12), "-12");
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(-32768), "-32768");
  EXPECT_EQ(PrintNumberText(11), " 11 ");
  EXPECT_EQ(PrintNumberText(212), " 212 ");
}

TEST(TextValue, LeadingSignAndDigitsUpToTheFirstOtherCharacter) {
  EXPECT_EQ(TextValue(""), 0);
  EXPECT_EQ(TextValue("-"), 0);
  EXPECT_EQ(TextValue("011"), 11);
  EXPECT_EQ(TextValue("-5"), -5);
  EXPECT_EQ(TextValue("12-25"), 12);
  EXPECT_EQ(TextValue(" 2.5"), 2.5);
  // Values beyond 16 bits are held at the limit instead of wrapping round.
  EXPECT_EQ(NearestInt16(TextValue("99999999")), 32767);
  // A negative half is rounded away from zero.
  EXPECT_EQ(NearestInt16(-2.5), -3);
}

}  // namespace
}  // namespace callzone
