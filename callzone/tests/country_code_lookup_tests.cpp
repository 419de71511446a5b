// Command C: the countries that use a dialling code, page by page.
#include "callzone/tests/callzone_fixture.h"

namespace callzone {
namespace {

class CountryLookup : public CallzoneTest {
 protected:
  void LookUp(const std::string& code) {
    Type("c");
    Type(code + "\r");
  }
};

TEST_F(CountryLookup, OneCountryShowsHeadingNameAndContinueLine) {
  StartAtMainMenu();
  Type("c");
  EXPECT_TEXT(12, 32, "What is the Country Code number? ");
  Type("44\r");
  EXPECT_TEXT(4, 32, "  44 is the Country Code for: ");
  EXPECT_EQ(Attr(4, 32), 0x4E);
  EXPECT_TEXT(6, 32, "United Kingdom");
  EXPECT_EQ(Attr(6, 32), 0x70);
  EXPECT_TRUE(RowIsBlank(7, 32, 78, 0x77));
  EXPECT_TEXT(25, 27, "Press any key to continue");
  Type(" ");
  EXPECT_TEXT(5, 50, "RizoDivez");
}

TEST_F(CountryLookup, TwentyOneCountriesShowFifteenThenTheRestAfterAKey) {
  StartAtMainMenu();
  ClearTones();
  LookUp("1");
  EXPECT_TEXT(6, 32, "Anguilla");
  EXPECT_TEXT(12, 32, "Canada ");  // listed without its star
  EXPECT_TEXT(20, 32, "St. Kitts & Nevis");
  EXPECT_TEXT(23, 38, "Press any key for more countries.");
  EXPECT_EQ(Attr(23, 38), 0x74);
  EXPECT_EQ(Tones(), kChime);
  Type(" ");
  EXPECT_TEXT(6, 32, "St. Lucia");
  EXPECT_TEXT(10, 32, "United States ");
  EXPECT_TEXT(11, 32, "US Virgin Islands");
  // The page is blanked black on grey from column 32 to 71.
  EXPECT_TRUE(RowIsBlank(12, 32, 71, 0x70));
  EXPECT_TRUE(RowIsBlank(23, 32, 71, 0x70)) << "the prompt is gone";
  EXPECT_TEXT(25, 27, "Press any key to continue");
}

TEST_F(CountryLookup, EscAtTheMorePromptReturnsAtOnce) {
  StartAtMainMenu();
  LookUp("1");
  Press("Esc");
  EXPECT_TEXT(5, 50, "RizoDivez");
}

TEST_F(CountryLookup, BurmaIsNotListedUnderNinetyFive) {
  StartAtMainMenu();
  LookUp("95");
  EXPECT_TEXT(6, 32, "Myanmar ");
  EXPECT_TRUE(RowIsBlank(7, 32, 78, 0x77));
}

TEST_F(CountryLookup, UnusedCodeIsNamedBeepsAndReturnsAfterThreeSeconds) {
  StartAtMainMenu();
  ClearTones();
  LookUp("999");
  EXPECT_TEXT(12, 32, "999");
  EXPECT_EQ(Attr(12, 32), 0x0F);
  EXPECT_TEXT(12, 37, " is not a current Country Code number.");
  EXPECT_EQ(Tones(), std::vector<uint32_t>{400});
  WaitMs(3200);
  EXPECT_TEXT(5, 50, "RizoDivez");
}

// Esc leaves the field with no number at all, so a typed 9999 is looked up like any other code.
TEST_F(CountryLookup, TypedNinesAreACodeAndEscLeavesTheField) {
  StartAtMainMenu();
  LookUp("9999");
  EXPECT_TEXT(12, 32, "9999");
  EXPECT_TEXT(12, 37, " is not a current Country Code number.");
  WaitMs(3200);
  Type("c");
  Press("Esc");
  EXPECT_TEXT(5, 50, "RizoDivez");
  EXPECT_TRUE(RowIsBlank(12, 32, 70, 0x77)) << "nothing was looked up";
}

}  // namespace
}  // namespace callzone
