// Command A: typing an area code and reading what it serves, the time there and its notes.
#include "callzone/tests/callzone_fixture.h"

#include <optional>
#include <ostream>
#include <vector>

namespace callzone {
namespace {

class AreaLookup : public CallzoneTest {
 protected:
  // Main menu at 10:00 on 12 February 1992, user in Eastern time (the shipped TIMEZONE.CFG).
  void LookUp(const std::string& code) {
    // The main menu must be waiting for a command here. After a code that was found, the continue
    // line has to be answered first, or it would take this "a" as its key.
    Type("a");
    Type(code + "\r");
  }
};

// The question is compared before a digit is typed and the answer after Enter, so a failure shows
// which of the two screens differs.
TEST_F(AreaLookup, FoundCodeShowsServedSentenceHeadingAndContinueLine) {
  StartAtMainMenu();
  Type("a");
  EXPECT_TRUE(ScreenIs("callzone/tests/screens/area_code_question.scr"));
  Type("212\r");
  EXPECT_TRUE(ScreenIs("callzone/tests/screens/area_code_212.scr"));

  // The key that answers the continue line starts nothing.
  Type("c");
  // DrawMainScreen prints this name, so finding it shows that the main screen is back.
  EXPECT_TEXT(5, 50, "RizoDivez");
  // Command C writes its question from this cell, so a blank here shows that the "c" was used up
  // by the continue line.
  EXPECT_EQ(Char(12, 32), ' ');
}

// The visible page ends at offset 25 * 160 = 4000. The 160 bytes read from there are where a 26th
// row would land.
TEST_F(AreaLookup, ContinueLineTouchesNothingBelowTheScreen) {
  StartAtMainMenu();
  auto below_page = [this] {
    std::vector<uint8_t> bytes(160);
    pc().machine().memory().ReadBlock(pc::FarPtr{0xB800, 25 * 160}, bytes.data(), bytes.size());
    return bytes;
  };
  // Taken after the start and before the lookup, so a difference can only come from the lookup.
  std::vector<uint8_t> before = below_page();
  LookUp("212");
  EXPECT_TEXT(25, 27, "Press any key to continue");
  EXPECT_EQ(below_page(), before) << "the continue line's second row is not drawn";
  EXPECT_EQ(Char(24, 40), 0xDB) << "row 24 keeps the panel's frame";
}

TEST_F(AreaLookup, InternationalAccessShowsZeroElevenNoteAndTheUsersOwnTime) {
  // Written before the start, so that the program comes up with Central as the user's zone.
  WriteFile("TIMEZONE.CFG", "9,\" Central     \",6\r\n");
  StartAtMainMenu();
  LookUp("011");
  EXPECT_TEXT(6, 32, "Area Code 011 serves");
  EXPECT_TEXT(9, 32, "This is the number to access the international");
  EXPECT_TEXT(16, 32, "Ireland - ");
  EXPECT_TEXT(16, 42, "011 + 353 + 25 + #####. ");
  // 0x7E is yellow on grey.
  EXPECT_EQ(Attr(16, 42), 0x7E);
  // The heading names the user's own zone, and shows the user's own time with it.
  EXPECT_TEXT(4, 32, " North America - 10:00am. Central Time ");
}

// One lookup each: what the code serves, its heading with the time there, and its notes.
TEST_F(AreaLookup, OneCodeShowsWhatItServesItsTimeAndItsNotes) {
  // One expected text at a screen position. The attribute is compared at the first cell of the
  // text, and just for the entries that give one.
  struct Shown {
    int row, column;
    const char* text;
    std::optional<uint8_t> attribute = std::nullopt;
  };
  // The times follow from a user in Eastern time. For 709, 10:45 Eastern is 11:45 Atlantic, and
  // the extra half hour makes 12:15pm. For 615 the heading is an hour behind at 9:00am, while its
  // note gives the Eastern 10:00am. The 308 note is two hours behind, at 8:00am.
  const struct {
    const char* code;
    int hour, minute;  // the PC's clock on 12 February 1992
    std::vector<Shown> shown;
  } cases[] = {
      {"709",
       10,
       45,
       {{6, 32, "Area Code 709 serves whole province."},  // half an hour ahead of Atlantic
        {4, 32, " Newfoundland - 12:15pm. Newfoundland Time "}}},
      {"615",
       10,
       0,
       {{4, 32, " Tennessee - 9:00am. Central Time "},
        {9, 32, "East of highway US 127 the time is 10:00am. "}}},
      {"308", 10, 0, {{9, 32, "West of North Platte the time is 8:00am. "}}},
      // Kentucky's largest cities, Louisville and Frankfort, keep Eastern time; Owensboro Central.
      {"502",
       10,
       0,
       {{4, 32, " Kentucky - 10:00am. Eastern Time "},
        {9, 32, "In the Owensboro region the time is 9:00am. "}}},
      {"917",
       10,
       0,
       {{6, 32, "Area Code 917 serves New York City,"},  // new in February 1992
        {7, 32, "mobile & paging area."},
        {4, 32, " New York - 10:00am. Eastern Time "}}},
      {"809",
       10,
       0,
       {{9, 32, "Includes: Anguilla, Antigua, Bahamas, Barbados,"},
        {18, 32, "In the Bahamas, Cayman Islands, Jamaica, Haiti,"},
        {19, 32, "Turks & Caicos Islands the time is 10:00am."},
        {4, 32, " Caribbean & Bermuda - 11:00am. Atlantic Time "}}},
      {"900", 10, 0, {{22, 66, "BEWARE", 0xFF}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // The clock is set before the start, and the start is repeated for each code because the
    // previous lookup is still waiting at its continue line.
    SetClock(1992, 2, 12, c.hour, c.minute);
    StartAtMainMenu();
    LookUp(c.code);
    for (const Shown& shown : c.shown) {
      EXPECT_TEXT(shown.row, shown.column, shown.text);
      if (shown.attribute) {
        EXPECT_EQ(Attr(shown.row, shown.column), *shown.attribute) << shown.text;
      }
    }
  }
}

// A note's neighbouring zone is only shown: the next code's heading is in its own zone again.
TEST_F(AreaLookup, ANotesZoneIsNotKept) {
  // The 615 note gives a time in a zone other than its heading's. A zone change left over from it
  // would show as a wrong time or zone name in the 212 heading.
  StartAtMainMenu();
  LookUp("615");
  // Answers the continue line, so that the next lookup begins at the main menu.
  Type(" ");
  LookUp("212");
  EXPECT_TEXT(4, 32, " New York - 10:00am. Eastern Time ");
}

TEST_F(AreaLookup, CodesNotYetInServiceShowNoHeading) {
  for (const char* code : {"905", "706"}) {
    StartAtMainMenu();
    LookUp(code);
    // 13 cells hold the ten characters of "Area Code " and the three digits.
    EXPECT_EQ(Text(6, 32, 13), std::string("Area Code ") + code) << code;
    // Row 4 is where the heading of a code in service stands; 0x70 is black on grey.
    EXPECT_TRUE(RowIsBlank(4, 32, 66, 0x70)) << code;
  }
}

// On one row this heading would take 59 cells from column 32 and run to column 90, so the zone
// name moves to row 5. Its 15 cells start at column 64 and end at column 78.
TEST_F(AreaLookup, LongHeadingGoesOnTwoRowsEndingAtColumn78) {
  StartAtMainMenu();
  LookUp("902");
  EXPECT_TEXT(4, 32, " Nova Scotia & Prince Edward Isle - 11:00am. ");
  EXPECT_TEXT(5, 64, " Atlantic Time ");
  // 0x4E, yellow on red, marks the last cell of the heading.
  EXPECT_EQ(Attr(5, 78), 0x4E);
  EXPECT_EQ(Char(5, 80), 0xDB) << "the frame stays";
  // Column 79, between the heading and the frame, has grey on grey rather than the heading's
  // colours.
  EXPECT_EQ(Attr(5, 79), 0x77);
}

TEST_F(AreaLookup, UnknownCodeIsNamedBeepsAndReturnsAfterThreeSeconds) {
  StartAtMainMenu();
  // Drops the tones sounded so far, so that the list checked below holds just the lookup's own
  // beep.
  ClearTones();
  LookUp("999");
  EXPECT_TEXT(12, 33, "999");
  EXPECT_EQ(Attr(12, 33), 0x0F);
  EXPECT_EQ(Attr(12, 32), 0x07);
  EXPECT_TEXT(12, 37, " is not a current Area Code number.");
  EXPECT_EQ(Attr(12, 37), 0x70);
  EXPECT_EQ(Tones(), std::vector<uint32_t>{400});
  // Three seconds are 55 ticks at 18.2 a second, about 3.02 seconds. The check at 2.5 seconds
  // falls inside the pause and the one at 3.2 seconds after it.
  WaitMs(2500);
  EXPECT_TEXT(12, 33, "999");
  WaitMs(700);
  EXPECT_TEXT(5, 50, "RizoDivez");
  EXPECT_EQ(Char(12, 33), ' ');
}

// Unlike the continue line, the pause leaves the key that ends it waiting, so the "c" goes on to
// open the country code question.
TEST_F(AreaLookup, KeyDuringTheNotFoundPauseIsTheNextCommand) {
  StartAtMainMenu();
  LookUp("999");
  Type("c");
  EXPECT_TEXT(12, 32, "What is the Country Code number? ");
}

TEST_F(AreaLookup, EscInTheFieldReturnsAtOnce) {
  StartAtMainMenu();
  // Two digits without Enter leave the entry field open when Esc arrives.
  Type("a21");
  Press("Esc");
  EXPECT_TEXT(5, 50, "RizoDivez");
  EXPECT_TEXT(25, 26, "Press the Letter to make selection");
}

struct DaylightCase {
  int month;
  bool notice;
  // GoogleTest calls this to print the parameter, so a failure names the month instead of dumping
  // the struct's bytes.
  friend void PrintTo(const DaylightCase& c, std::ostream* os) { *os << "month " << c.month; }
};

class DaylightNotice : public AreaLookup, public ::testing::WithParamInterface<DaylightCase> {};

// The daylight flag is set at start-up, so the clock must hold the month before the program
// starts. All three lookups share one run, since the notice depends on how many codes have been
// found since the start.
TEST_P(DaylightNotice, ComesWithTheFirstTwoCodesFoundFromAprilToSeptember) {
  SetClock(1992, GetParam().month, 15, 10, 0);
  StartAtMainMenu();
  const std::string notice = "  Daylight Time is in effect in North America. ";
  for (int lookup = 1; lookup <= 3; ++lookup) {
    // Cleared for each lookup, so that the chime compared below belongs to this one alone.
    ClearTones();
    LookUp("212");
    bool shown = Text(23, 32, static_cast<int>(notice.size())) == notice;
    // Lookups 1 and 2 expect the notice and its chime in a daylight month; lookup 3 expects
    // neither.
    bool expected = GetParam().notice && lookup < 3;
    EXPECT_EQ(shown, expected) << "lookup " << lookup;
    EXPECT_EQ(Tones() == kChime, expected) << "lookup " << lookup;
    Type(" ");
  }
}

// The months stand on both sides of each limit: March and April at the start, September and
// October at the end.
INSTANTIATE_TEST_SUITE_P(Months, DaylightNotice,
                         ::testing::Values(DaylightCase{3, false}, DaylightCase{4, true},
                                           DaylightCase{9, true}, DaylightCase{10, false}));

}  // namespace
}  // namespace callzone
