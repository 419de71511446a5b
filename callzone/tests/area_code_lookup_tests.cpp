// Command A: typing an area code and reading what it serves, the time there and its notes.
#include "callzone/tests/callzone_fixture.h"

#include <ostream>

namespace callzone {
namespace {

class AreaLookup : public CallzoneTest {
 protected:
  // Main menu at 10:00 on 12 February 1992, user in Eastern time (the shipped TIMEZONE.CFG).
  void LookUp(const std::string& code) {
    Type("a");
    Type(code + "\r");
  }
};

TEST_F(AreaLookup, FoundCodeShowsServedSentenceHeadingAndContinueLine) {
  StartAtMainMenu();
  Type("a");
  EXPECT_TEXT(12, 34, "What is the Area Code number? ");
  EXPECT_TRUE(RowIsBlank(25, 1, 60, 0x00)) << "only Esc Exit stays on the key line";
  EXPECT_TEXT(25, 72, "Esc Exit");
  Type("212\r");
  EXPECT_TEXT(6, 32, "Area Code 212 serves");
  EXPECT_TEXT(7, 32, "Manhattan & the Bronx area.");
  EXPECT_TEXT(4, 32, " New York - 10:00am. Eastern Time ");
  EXPECT_EQ(Attr(4, 32), 0x4E);
  EXPECT_EQ(Attr(6, 32), 0x70);
  EXPECT_TRUE(RowIsBlank(12, 34, 69, 0x77)) << "the question is gone";
  EXPECT_TEXT(25, 27, "Press any key to continue");
  EXPECT_TRUE(RowIsBlank(23, 32, 78, 0x77)) << "no daylight notice in February";

  // The key that answers the continue line starts nothing.
  Type("c");
  EXPECT_TEXT(5, 50, "RizoDivez");
  EXPECT_EQ(Char(12, 32), ' ');
}

TEST_F(AreaLookup, ContinueLineTouchesNothingBelowTheScreen) {
  StartAtMainMenu();
  auto below_page = [this] {
    std::vector<uint8_t> bytes(160);
    pc().machine().memory().ReadBlock(pc::FarPtr{0xB800, 25 * 160}, bytes.data(), bytes.size());
    return bytes;
  };
  std::vector<uint8_t> before = below_page();
  LookUp("212");
  EXPECT_TEXT(25, 27, "Press any key to continue");
  EXPECT_EQ(below_page(), before) << "the continue line's second row is not drawn";
  EXPECT_EQ(Char(24, 40), 0xDB) << "row 24 keeps the panel's frame";
}

TEST_F(AreaLookup, InternationalAccessShowsZeroElevenNoteAndTheUsersOwnTime) {
  WriteFile("TIMEZONE.CFG", "9,\" Central     \",6\r\n");
  StartAtMainMenu();
  LookUp("011");
  EXPECT_TEXT(6, 32, "Area Code 011 serves");
  EXPECT_TEXT(9, 32, "This is the number to access the international");
  EXPECT_TEXT(16, 32, "Ireland - ");
  EXPECT_TEXT(16, 42, "011 + 353 + 25 + #####. ");
  EXPECT_EQ(Attr(16, 42), 0x7E);
  // The heading names the user's own zone, and shows the user's own time with it.
  EXPECT_TEXT(4, 32, " North America - 10:00am. Central Time ");
}

TEST_F(AreaLookup, NewfoundlandIsHalfAnHourAheadOfAtlantic) {
  SetClock(1992, 2, 12, 10, 45);
  StartAtMainMenu();
  LookUp("709");
  EXPECT_TEXT(6, 32, "Area Code 709 serves whole province.");
  EXPECT_TEXT(4, 32, " Newfoundland - 12:15pm. Newfoundland Time ");
}

TEST_F(AreaLookup, CodesNotYetInServiceShowNoHeading) {
  for (const char* code : {"905", "706"}) {
    StartAtMainMenu();
    LookUp(code);
    EXPECT_EQ(Text(6, 32, 13), std::string("Area Code ") + code) << code;
    EXPECT_TRUE(RowIsBlank(4, 32, 66, 0x70)) << code;
  }
}

TEST_F(AreaLookup, LongHeadingGoesOnTwoRowsEndingAtColumn78) {
  StartAtMainMenu();
  LookUp("902");
  EXPECT_TEXT(4, 32, " Nova Scotia & Prince Edward Isle - 11:00am. ");
  EXPECT_TEXT(5, 64, " Atlantic Time ");
  EXPECT_EQ(Attr(5, 78), 0x4E);
  EXPECT_EQ(Char(5, 80), 0xDB) << "the frame stays";
  EXPECT_EQ(Attr(5, 79), 0x77);
}

TEST_F(AreaLookup, UnknownCodeIsNamedBeepsAndReturnsAfterThreeSeconds) {
  StartAtMainMenu();
  ClearTones();
  LookUp("999");
  EXPECT_TEXT(12, 33, "999");
  EXPECT_EQ(Attr(12, 33), 0x0F);
  EXPECT_EQ(Attr(12, 32), 0x07);
  EXPECT_TEXT(12, 37, " is not a current Area Code number.");
  EXPECT_EQ(Attr(12, 37), 0x70);
  EXPECT_EQ(Tones(), std::vector<uint32_t>{400});
  WaitMs(2500);
  EXPECT_TEXT(12, 33, "999");
  WaitMs(700);
  EXPECT_TEXT(5, 50, "RizoDivez");
  EXPECT_EQ(Char(12, 33), ' ');
}

TEST_F(AreaLookup, KeyDuringTheNotFoundPauseIsTheNextCommand) {
  StartAtMainMenu();
  LookUp("999");
  Type("c");
  EXPECT_TEXT(12, 32, "What is the Country Code number? ");
}

TEST_F(AreaLookup, EscInTheFieldReturnsAtOnce) {
  StartAtMainMenu();
  Type("a21");
  Press("Esc");
  EXPECT_TEXT(5, 50, "RizoDivez");
  EXPECT_TEXT(25, 26, "Press the Letter to make selection");
}

TEST_F(AreaLookup, TimeNotesShowTheNeighbouringZoneAndLeaveTheZoneAsItWas) {
  StartAtMainMenu();
  LookUp("615");
  EXPECT_TEXT(4, 32, " Tennessee - 9:00am. Central Time ");
  EXPECT_TEXT(9, 32, "East of highway US 127 the time is 10:00am. ");
  Type(" ");
  LookUp("308");
  EXPECT_TEXT(9, 32, "West of North Platte the time is 8:00am. ");
  Type(" ");
  LookUp("212");
  EXPECT_TEXT(4, 32, " New York - 10:00am. Eastern Time ");
}

TEST_F(AreaLookup, KentuckysLargestCitiesKeepEasternTimeAndOwensboroCentral) {
  StartAtMainMenu();
  LookUp("502");
  EXPECT_TEXT(4, 32, " Kentucky - 10:00am. Eastern Time ") << "Louisville and Frankfort";
  EXPECT_TEXT(9, 32, "In the Owensboro region the time is 9:00am. ");
}

TEST_F(AreaLookup, NewYorksCodeOfFebruary1992IsFound) {
  StartAtMainMenu();
  LookUp("917");
  EXPECT_TEXT(6, 32, "Area Code 917 serves New York City,");
  EXPECT_TEXT(7, 32, "mobile & paging area.");
  EXPECT_TEXT(4, 32, " New York - 10:00am. Eastern Time ");
}

TEST_F(AreaLookup, NotesForSpecialAndCaribbeanCodes) {
  StartAtMainMenu();
  LookUp("809");
  EXPECT_TEXT(9, 32, "Includes: Anguilla, Antigua, Bahamas, Barbados,");
  EXPECT_TEXT(18, 32, "In the Bahamas, Cayman Islands, Jamaica, Haiti,");
  EXPECT_TEXT(19, 32, "Turks & Caicos Islands the time is 10:00am.");
  EXPECT_TEXT(4, 32, " Caribbean & Bermuda - 11:00am. Atlantic Time ");
  Type(" ");
  LookUp("900");
  EXPECT_TEXT(22, 66, "BEWARE");
  EXPECT_EQ(Attr(22, 66), 0xFF);
}

struct DaylightCase {
  int month;
  bool notice;
  friend void PrintTo(const DaylightCase& c, std::ostream* os) { *os << "month " << c.month; }
};

class DaylightNotice : public AreaLookup, public ::testing::WithParamInterface<DaylightCase> {};

TEST_P(DaylightNotice, ComesWithTheFirstTwoCodesFoundFromAprilToSeptember) {
  SetClock(1992, GetParam().month, 15, 10, 0);
  StartAtMainMenu();
  const std::string notice = "  Daylight Time is in effect in North America. ";
  for (int lookup = 1; lookup <= 3; ++lookup) {
    ClearTones();
    LookUp("212");
    bool shown = Text(23, 32, static_cast<int>(notice.size())) == notice;
    bool expected = GetParam().notice && lookup < 3;
    EXPECT_EQ(shown, expected) << "lookup " << lookup;
    EXPECT_EQ(Tones() == kChime, expected) << "lookup " << lookup;
    Type(" ");
  }
}

INSTANTIATE_TEST_SUITE_P(Months, DaylightNotice,
                         ::testing::Values(DaylightCase{3, false}, DaylightCase{4, true}, DaylightCase{9, true},
                                           DaylightCase{10, false}));

}  // namespace
}  // namespace callzone
