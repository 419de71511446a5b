// Commands S and N: the pick lists of states and countries and what choosing one shows.
#include "callzone/tests/callzone_fixture.h"

namespace callzone {
namespace {

using NameLookup = CallzoneTest;

TEST_F(NameLookup, StateListShowsFiftySixEntriesDimmedMenuAndPickKeyLine) {
  StartAtMainMenu();
  Type("s");
  EXPECT_TRUE(ScreenIs("callzone/tests/screens/state_list.scr"));
  WaitMs(100);
  EXPECT_TEXT(6, 3, " 10:00 am Eastern Time") << "the clock runs while the list is up";

  // The window spans rows 4 to 22, nineteen entries, so End puts the last entry on the bottom row
  // and the one eighteen places before it on the top row.
  Press("End");
  EXPECT_TEXT(4, 32, " Ohio ");
  EXPECT_TEXT(22, 32, " Wyoming ");
  EXPECT_EQ(Attr(22, 32), 0x4E);
  ClearTones();
  // With the bar on the last entry, Down sounds a single tone and moves nothing: the Up that
  // follows lands on row 21, one above the row the bar was left on.
  Press("Down");
  EXPECT_EQ(Tones(), std::vector<uint32_t>{1000});
  Press("Up");
  EXPECT_EQ(Attr(21, 32), 0x4E);
  EXPECT_EQ(Attr(22, 32), 0x70);
  EXPECT_TEXT(4, 32, " Ohio ") << "Up moves the bar without scrolling";
}

TEST_F(NameLookup, LetterJumpsAndLetterWithoutItem) {
  StartAtMainMenu();
  Type("s");
  // The jump goes to the first entry with that letter and, where enough entries follow, scrolls it
  // to the top row of the window.
  Type("n");
  EXPECT_TEXT(4, 32, " Nebraska ");
  EXPECT_EQ(Attr(4, 32), 0x4E);
  ClearTones();
  Type("x");
  EXPECT_EQ(Tones(), kChime);
  EXPECT_EQ(Attr(4, 32), 0x4E) << "the selection stays";
  // An item in the last window-full: the last window is shown with the bar on it.
  Type("w");
  EXPECT_TEXT(4, 32, " Ohio ");
  // Washington is fourteen entries after Ohio, hence row 4 + 14 = 18; putting it on the top row
  // would leave blank rows under Wyoming.
  EXPECT_TEXT(18, 32, " Washington ");
  EXPECT_EQ(Attr(18, 32), 0x4E);
  Type("\r");
  EXPECT_TEXT(4, 33, " Washington (WA) - Capital is Olympia ");
  EXPECT_TEXT(7, 32, " 206   Seattle & western area");
}

TEST_F(NameLookup, ChosenStateListsItsCodesUnderItsHeading) {
  StartAtMainMenu();
  Type("sn\r");
  EXPECT_TEXT(4, 33, " Nebraska (NE) - Capital is Lincoln ");
  EXPECT_EQ(Attr(4, 33), 0x4E);
  EXPECT_TEXT(6, 33, "Code  Serves");
  EXPECT_TEXT(7, 32, " 308   western area");
  EXPECT_TEXT(8, 32, " 402   Omaha & eastern area");
  EXPECT_TEXT(25, 27, "Press any key to continue");
  Type(" ");
  EXPECT_TEXT(5, 50, "RizoDivez");
}

TEST_F(NameLookup, GroupedCanadianEntriesNameEachCodesProvince) {
  StartAtMainMenu();
  Type("sa");
  // The letter reaches only the first entry under A, so the fifth one, Atlantic Canada, takes four
  // more steps down.
  for (int i = 0; i < 4; ++i) Press("Down");
  Type("\r");
  EXPECT_TEXT(4, 33, " Atlantic Canada (AC) ");
  EXPECT_TEXT(7, 32, " 506   New Brunswick ");
  EXPECT_TEXT(8, 32, " 709   Newfoundland ");
  EXPECT_TEXT(9, 32, " 902   Nova Scotia & Prince Edward Island ");
  Type(" ");
  // The blank before this closed the result and brought back the main menu, so S has to be given
  // again before the letter.
  Type("sw");
  Press("Down");
  Press("Down");
  Type("\r");
  EXPECT_TEXT(4, 33, " Western Canada (WC) ");
  EXPECT_TEXT(7, 32, " 204   Manitoba ");
  EXPECT_TEXT(8, 32, " 306   Saskatchewan ");
  EXPECT_TEXT(9, 32, " 403   Alberta & the territories ");
  EXPECT_TEXT(10, 32, " 604   British Columbia ");
}

TEST_F(NameLookup, DistrictOfColumbiaHasItsCapital) {
  StartAtMainMenu();
  Type("sd");
  Press("Down");
  Type("\r");
  EXPECT_TEXT(4, 33, " District of Columbia (DC) ");
  // On one row the heading would take 51 characters, from column 33 to column 83 of an 80-column
  // screen. The capital goes to row 5 instead, and the list of codes still starts on row 7.
  EXPECT_TEXT(5, 33, " Capital is Washington ") << "too long for one row with the name";
  EXPECT_EQ(Attr(5, 33), 0x4E);
  EXPECT_TEXT(7, 32, " 202   entire state");
}

TEST_F(NameLookup, CaribbeanEntryListsOneLineOnly) {
  StartAtMainMenu();
  Type("sc");
  Press("Down");
  Type("\r");
  EXPECT_TEXT(4, 33, " Caribbean & Bermuda (CR) ");
  EXPECT_TEXT(7, 32, " 809   Bermuda & most Caribbean islands");
  // 0x77 is grey on grey, the bare face of the panel, so nothing has been printed under the single
  // code.
  EXPECT_TRUE(RowIsBlank(8, 32, 78, 0x77));
}

TEST_F(NameLookup, SlotOneCodeShowsAsZeroElevenAndLongServedTextsAreSplit) {
  // The file is replaced before the start so that this run reads it. Both records carry the key
  // AL, which makes them the list of the first entry, taken by Enter without any move.
  WriteFile("AREACOD1.DAT",
            "\"h\"\r\n11,\"international calling\",-5,\"AL\"\r\n"
            "205,\"Birmingham, Montgomery, Mobile & the south\",-6,\"AL\"\r\n");
  StartAtMainMenu();
  Type("s\r");
  EXPECT_TEXT(7, 32, "  011  international calling area");
  // With " area" added the served text is 47 characters and would run from column 38 to 84. It is
  // broken after its first comma, and the rest continues under the start of the text.
  EXPECT_TEXT(8, 32, " 205  Birmingham,");
  EXPECT_TEXT(9, 38, "Montgomery, Mobile & the south area");
}

TEST_F(NameLookup, EscInTheListReturnsToTheMainMenu) {
  StartAtMainMenu();
  Type("s");
  Press("Esc");
  EXPECT_TEXT(5, 50, "RizoDivez");
  // The A of "Area Code" has its bright colour back; while a list is up the dimmed menu has 0x37
  // there.
  EXPECT_EQ(Attr(10, 4), 0x4E);
}

TEST_F(NameLookup, CountryWithSeveralZonesKeepsItsStarAndGetsTheNote) {
  StartAtMainMenu();
  Type("nk\r");
  EXPECT_TEXT(11, 32, " Kazakhstan* ");
  EXPECT_EQ(Attr(11, 32), 0x4E);
  EXPECT_TEXT(12, 33, "Country Code is 7 ");
  // The user's zone is Eastern, -5, so 11 hours later stands for a zone of +6: 6 - (-5) = 11.
  EXPECT_TEXT(13, 33, "Local Time there is 11 hours later than here.");
  EXPECT_TEXT(21, 38, "* Country has multi Time Zones");
}

TEST_F(NameLookup, CountryDifferencesSameAndOneHourEarlier) {
  StartAtMainMenu();
  Type("ne\r");
  EXPECT_TEXT(11, 32, " Ecuador ");
  EXPECT_TEXT(13, 33, "Local Time there is the same as here.");
  // The note on several zones goes with the star in the name; Ecuador has none, so the row stays
  // bare.
  EXPECT_TRUE(RowIsBlank(21, 38, 78, 0x77));
  Type(" ");
  Type("nh");
  // Honduras is the second entry under H. Its difference of -1 checks both the word "earlier" and
  // the singular "hour".
  Press("Down");
  Type("\r");
  EXPECT_TEXT(11, 32, " Honduras ");
  EXPECT_TEXT(13, 33, "Local Time there is 1 hour earlier than here.");
}

TEST_F(NameLookup, LetterJumpNearTheEndOfTheCountryList) {
  StartAtMainMenu();
  Type("nz");
  // Zaire is third from the end, so the window stops with Zimbabwe on row 22 and the bar goes to
  // row 20 instead of the top.
  EXPECT_TEXT(22, 32, " Zimbabwe ");
  EXPECT_TEXT(20, 32, " Zaire*");
  EXPECT_EQ(Attr(20, 32), 0x4E);
  Type("\r");
  EXPECT_TEXT(11, 32, " Zaire* ");
}

}  // namespace
}  // namespace callzone
