// The tables, zone file and help texts that ship with the program, read as the program reads them
// and held to what the lookups rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "callzone/data_files.h"

namespace callzone {
namespace {

// Binary mode keeps CR LF as it is on every platform, which the line counts depend on. A file that
// cannot be opened gives an empty string, so its absence shows in the caller's checks and not
// here.
std::string ShippedFile(const std::string& name) {
  std::ifstream in(std::string(CALLZONE_DATA_DIR) + "/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Lines ended by CR LF, as the table files are laid out: one record a line.
int CountLines(const std::string& bytes) {
  // Only complete line ends count: "a\r\nb" gives 1, because the last line has no CR LF.
  int lines = 0;
  for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
    ++lines;
  return lines;
}

class ShippedData : public ::testing::Test {
 protected:
  // Runs before each test, so every test gets freshly parsed tables. The assertions are fatal: if
  // one of these files does not parse, the test body is not run and no half-filled table is
  // examined.
  void SetUp() override {
    area_bytes_ = ShippedFile(kAreaFileName);
    ASSERT_TRUE(ParseAreaFile(area_bytes_, area_header_, areas_));
    ASSERT_TRUE(ParseStateFile(ShippedFile(kStateFileName), states_));
    country_bytes_ = ShippedFile(kCountryFileName);
    ASSERT_TRUE(ParseCountryFile(country_bytes_, country_header_, countries_));
  }

  // Records sit in slots 1 to NumAreas, both included; slot 0 holds no record, which is why the
  // loops over the tables start at 1.
  bool HasAreaCode(int16_t code) const {
    for (int i = 1; i <= areas_.NumAreas; ++i)
      if (areas_.slots[i].AreaCode == code) return true;
    return false;
  }

  // The raw bytes are kept beside the parsed tables so that the number of records read can be
  // compared with the number of lines in the file.
  std::string area_bytes_, country_bytes_, area_header_, country_header_;
  AreaTable areas_;
  StateTable states_;
  CountryTable countries_;
};

TEST_F(ShippedData, AreaFileHoldsEveryRecordWithTheAccessCodeFirstAndTheNotedCodes) {
  // The file holds no more records than the table has room for, and every one of them is read.
  EXPECT_LE(CountLines(area_bytes_) - 1, kAreaCapacity);
  EXPECT_EQ(areas_.NumAreas, CountLines(area_bytes_) - 1)
      << "one header line, then one record a line";
  // International access, 011, is stored as the number 11 and has to be the first record, since
  // the lookup writes the code in slot 1 with its leading zero.
  EXPECT_EQ(areas_.slots[1].AreaCode, 11);
  // The codes with notes, the province table's codes and the codes shown without a heading.
  for (int16_t code :
       {809, 201, 208, 215, 219, 308, 310, 316, 402, 403, 502, 503, 605, 701, 609, 615,
        714, 717, 800, 805, 818, 904, 907, 908, 913, 914, 915, 916, 11,  900, 204, 306,
        416, 418, 506, 514, 519, 604, 613, 705, 709, 807, 819, 902, 905, 706})
    EXPECT_TRUE(HasAreaCode(code)) << code;
  // Zones are hours east of Greenwich, so those of North America are negative: -4 is Atlantic and
  // -10 the furthest west that is allowed.
  for (int i = 1; i <= areas_.NumAreas; ++i)
    EXPECT_TRUE(areas_.slots[i].AreaZone >= -10 && areas_.slots[i].AreaZone <= -4)
        << areas_.slots[i].AreaCode << " has a zone without a name";
}

TEST_F(ShippedData, StateListIsAlphabeticalAndEveryAreaKeyIsWithinTheSearchedSlots) {
  // Starts at 2 because each name is compared with the one before it. The comparison is strict, so
  // a name entered twice fails just like one out of order.
  for (int j = 2; j <= kStateSlotsOffered; ++j)
    EXPECT_LT(states_.slots[j - 1].StateName, states_.slots[j].StateName) << "slot " << j;
  for (int i = 1; i <= areas_.NumAreas; ++i) {
    bool found = false;
    // The bound is the number of slots searched by key, not the number offered in the pick list as
    // in the loop above. A key found in none of these slots would leave its area code without a
    // state name.
    for (int j = 1; j <= kStateSlotsSearched; ++j)
      found = found || states_.slots[j].StateCode == areas_.slots[i].AreaState;
    EXPECT_TRUE(found) << areas_.slots[i].AreaCode << " belongs to key "
                       << areas_.slots[i].AreaState;
  }
}

TEST_F(ShippedData, CountryFileMarksSeveralZonesSharesCodeOneAndKeepsBurmaUnderNinetyFive) {
  // A parser that stops at a full table would report fewer records than the file has lines after
  // its header.
  EXPECT_EQ(countries_.NumCountries, CountLines(country_bytes_) - 1)
      << "no record dropped at the capacity";
  // Gives the slot number, with 0 free to mean "not found" because slots count from 1. The match
  // is exact, star included, so a country that lost its star is not found.
  auto named = [&](const std::string& name) {
    for (int i = 1; i <= countries_.NumCountries; ++i)
      if (countries_.slots[i].CountryName == name) return i;
    return 0;
  };
  // The countries the multi-zone help topic lists.
  for (const char* name :
       {"Australia*", "Brazil*", "Canada*", "French Polynesia*", "Greenland*", "Indonesia*",
        "Kiribati*", "Mexico*", "Micronesia*", "United States*", "Zaire*"})
    EXPECT_NE(named(name), 0) << name;

  int sharing_one = 0, burma = 0, others_on_95 = 0;
  for (int i = 1; i <= countries_.NumCountries; ++i) {
    const CountryRecord& country = countries_.slots[i];
    if (country.CountryCode == 1) ++sharing_one;
    if (country.CountryCode != 95) continue;
    // rfind with position 0 tests for a prefix, so the name may go on after "Burma" and still
    // count.
    if (country.CountryName.rfind("Burma", 0) == 0) {
      ++burma;
    } else {
      ++others_on_95;
    }
  }
  EXPECT_GE(sharing_one, 20) << "code 1 fills more than one page of the country-code lookup";
  EXPECT_EQ(burma, 1);
  EXPECT_GE(others_on_95, 1) << "95 still lists a country";
}

// Records as the public records of February 1992 have them (standard time, hours east of
// Greenwich).
TEST_F(ShippedData, RecordsHoldTheCodesAndZonesOfFebruary1992) {
  // The pointer leads into the fixture's own table and stays good for the whole test; a code that
  // is not there gives null.
  auto area = [&](int16_t code) -> const AreaRecord* {
    for (int i = 1; i <= areas_.NumAreas; ++i)
      if (areas_.slots[i].AreaCode == code) return &areas_.slots[i];
    return nullptr;
  };
  struct AreaCase {
    int16_t code;
    int16_t zone;
    const char* state;
  };
  for (AreaCase c : {AreaCase{502, -5, "KY"}, AreaCase{917, -5, "NY"}}) {
    const AreaRecord* record = area(c.code);
    // Fatal on purpose: the lines below read through the pointer.
    ASSERT_NE(record, nullptr) << c.code;
    EXPECT_EQ(record->AreaZone, c.zone) << c.code;
    EXPECT_EQ(record->AreaState, c.state) << c.code;
  }

  struct CountryCase {
    const char* name;
    int16_t code;
    int16_t zone;
  };
  for (CountryCase c :
       {CountryCase{"Armenia", 7, 3}, CountryCase{"Azerbaijan", 7, 3}, CountryCase{"Georgia", 7, 3},
        CountryCase{"Micronesia*", 691, 11}, CountryCase{"Nicaragua", 505, -5},
        CountryCase{"Cambodia", 855, 7}, CountryCase{"Northern Mariana Islands", 670, 10}}) {
    int found = 0;
    for (int i = 1; i <= countries_.NumCountries; ++i) {
      const CountryRecord& country = countries_.slots[i];
      if (country.CountryName != c.name) continue;
      // Counting the matches is what catches a missing name, since the two checks after it would
      // simply not run. It also catches a name that is entered twice.
      ++found;
      EXPECT_EQ(country.CountryCode, c.code) << c.name;
      EXPECT_EQ(country.CountryZone, c.zone) << c.name;
    }
    EXPECT_EQ(found, 1) << c.name;
  }

  // The capital is compared because the state lookup prints it in the heading, and the count makes
  // sure that DC is among the offered slots exactly once.
  int dc = 0;
  for (int j = 1; j <= kStateSlotsOffered; ++j) {
    if (states_.slots[j].StateCode != "DC") continue;
    ++dc;
    EXPECT_EQ(states_.slots[j].StateCapital, "Washington");
  }
  EXPECT_EQ(dc, 1);
}

TEST_F(ShippedData, ZoneFileIsReadable) {
  // Only that the record can be parsed is checked, not which zone it sets.
  ZoneSetting zone;
  EXPECT_TRUE(ParseZoneFile(ShippedFile(kZoneFileName), zone));
}

TEST(ShippedHelp, FilesFitTheirStoresAndThePagerWidth) {
  for (auto [name, capacity] : {std::pair{kProgramHelpFileName, kProgramHelpCapacity},
                                std::pair{kTimeHelpFileName, kTimeHelpCapacity}}) {
    std::string bytes = ShippedFile(name);
    // Asks for one line more than the capacity, so that a file that is too long is not cut down to
    // a count that passes. The check below is strict: with a capacity of 100, 99 lines pass and
    // 100 fail.
    std::vector<std::string> lines = SplitHelpLines(bytes, capacity + 1);
    EXPECT_LT(static_cast<int>(lines.size()), capacity) << name;
    EXPECT_EQ(static_cast<int>(lines.size()), CountLines(bytes))
        << name << ": every line ends in CR LF";
    for (const std::string& line : lines) EXPECT_LE(line.size(), 47u) << name << ": " << line;
  }
}

TEST(ShippedHelp, ProgramHelpNamesEveryCommandAndKey) {
  // The search is case-sensitive and runs over the raw text with its line ends, so a topic of
  // several words has to stay on one line of the help file to be found.
  std::string text = ShippedFile(kProgramHelpFileName);
  for (const char* topic : {"Area Code",
                            "Country Code",
                            "State Name",
                            "Country Name",
                            "Utilities",
                            "F1",
                            "Esc",
                            "Enter",
                            "Up",
                            "Down",
                            "Home",
                            "End",
                            "Backspace",
                            "Date Change",
                            "Time Change",
                            "Zone Change",
                            "Shell to DOS",
                            "update status",
                            "Daylight Time",
                            "Universal Time Code",
                            "Time Zone Numbers",
                            "Multi Time Zones",
                            "Greenwich",
                            "tomorrow",
                            "yesterday",
                            "earlier",
                            "later"})
    EXPECT_NE(text.find(topic), std::string::npos) << topic;
}

}  // namespace
}  // namespace callzone
