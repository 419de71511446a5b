#include "callzone/split_text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace callzone {
namespace {

struct SplitCase {
  const char* text;
  char separator;
  int width;
  const char* line1;
  const char* line2;
  const char* line3;
  friend void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" width " << c.width;
  }
};

class SplitTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTable, SplitText_BreaksAsCallersPrintIt) {
  const SplitCase& c = GetParam();
  SplitLines lines = SplitText(c.text, c.separator, c.width);
  EXPECT_EQ(lines.line1, c.line1);
  EXPECT_EQ(lines.line2, c.line2);
  EXPECT_EQ(lines.line3, c.line3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTable,
    ::testing::Values(
        SplitCase{"serves entire state.", ',', 31, "serves entire state.", "", ""},
        // No separator and too long: the first word, then the rest.
        SplitCase{"serves the northern and western counties area.", ',', 31, "serves", "",
                  "the northern and western counties area."},
        // A separator before the limit: broken after it.
        SplitCase{"serves Bergen, Essex and Passaic area.", ',', 31, "serves Bergen,", "",
                  "Essex and Passaic area."},
        // A separator past the limit: broken at the last blank at or before the limit.
        SplitCase{"serves the northern suburbs and towns of Chicago, area.", ',', 20,
                  "serves the northern ", "", "suburbs and towns of Chicago, area."},
        // A rest over 40 characters is split again after its first "&".
        SplitCase{"serves Hull, Sherbrooke, Trois Rivieres & the townships of the west area.", ',',
                  31, "serves Hull,", "Sherbrooke, Trois Rivieres &",
                  "the townships of the west area."},
        // A blank separator (the state lookup) puts the first word on its own line.
        SplitCase{"Sault Ste Marie & eastern area", ' ', 39, "Sault ", "",
                  "Ste Marie & eastern area"},
        SplitCase{"", ',', 31, "", "", ""}));

}  // namespace
}  // namespace callzone
