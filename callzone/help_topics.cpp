// The three help topics built into the program.

#include <initializer_list>
#include <utility>

#include "callzone/help.h"
#include "callzone/keyboard.h"
#include "callzone/screens.h"

namespace callzone {

namespace {
// The row is an absolute screen row, so a list leaves a gap on the screen by skipping a number.
struct TextRow {
  int row;
  const char* text;
};

// Sets its own colours, so callers may have others set before it. It writes only the given rows
// and erases nothing between them; the area has to be cleared beforehand.
void PrintRows(Session& session, int column, std::initializer_list<TextRow> rows) {
  Console& console = session.console;
  console.SetColour(kBlack, kGrey);
  for (const TextRow& r : rows) {
    // Each row is placed afresh, so its text starts at `column` wherever the previous print left
    // the cursor.
    console.Locate(r.row, column);
    console.PrintLine(r.text);
  }
}

// Holds the offsets -11 to 0 in two blocks, with headings on rows 5 and 11 and the places below
// their offset. The spaces inside the strings make the columns, so a longer name must take its
// room from the spaces after it.
void ZoneNumbersPage1(Session& session) {
  PrintRows(session, 4,
            {{3, "Time Zone Numbers"},
             {5, "-11         -10        -9             -8            -7       -6"},
             {6, " Aleutians   Hawaii     Anchorage      Los Angeles   Denver   Chicago"},
             {7, " Samoa       Tahiti     Fairbanks      San Francisco          Central Amer."},
             {8, " Tutuila                               Seattle                Mexico"},
             {9, "                                       Juneau                 Winnipeg"},
             {11, "-5          -4          -3             -2            -1       0       "},
             {12, " Bogata      Asuncion    Buenos Aires                 Azores  Algiers"},
             {13, " Havana      Bermuda     Montevideo                           Ascension Is."},
             {14, " Lima        Caracas     Rio de Janiero                       Dakar "},
             {15, " Miami       LaPaz       Sao Paulo                            Dublin "},
             {16, " Montreal    Puerto Rico                                      Iceland"},
             {17, " New York    Santiago                                         Lisbon"},
             {18, " Panama      Thule                                            London"},
             {19, " Quito"}});
  // Names the key that ZoneNumbersTopic waits for on this page; the two have to change together.
  PrintRows(session, 36, {{23, "<Down Arrow>"}});
}

// Continues with 1 to 12, headings on rows 5 and 15. Its rows differ from those of page 1, so the
// area is blanked between the two.
void ZoneNumbersPage2(Session& session) {
  PrintRows(session, 4,
            {{3, "Time Zone Numbers"},
             {5, "1           2            3            4            5            6       "},
             {6, "Amsterdam   Athens       Amman        Dubai        Bombay       Dacca"},
             {7, "Berlin      Ankara       Baghdad      Oman         Karachi"},
             {8, "Brussels    Cairo        Ethiopia                  New Delhi"},
             {9, "Madrid      Capetown     Malagasy                  Sri Lanka"},
             {10, "Rome        Helsinki     Moscow"},
             {11, "Paris       Tel Aviv     Riyahd"},
             {12, "Tunis"},
             {13, "Warsaw"},
             {15, "7           8            9            10           11            12"},
             {16, "Bangkok     Beijing      Adelaide     Brisbane     New Caledonia Auckland"},
             {17, "Chengtu     Celebes      Korea        Guam         Noumeau       Fiji"},
             {18, "Chunking    Hong Kong    Manchuria    Khabarovsk   Solomon Is.   Tuvalu"},
             {19, "Jakarta     Manilla      Tokyo        Melbourne    Vanuatu"},
             {20, "Kunming     Saigon                    New Guinea"},
             {21, "            Shanghai                  Sydney"},
             {22, "            Taipeh"}});
  PrintRows(session, 36, {{23, "<Up Arrow>"}});
}

// Clears the one area both pages share. Without it row 14 of page 1 would stay visible on page 2,
// which prints nothing there.
void BlankZoneNumbersArea(Session& session) { BlankBox(session, 3, 2, 76, 19, kGrey); }
}  // namespace

// Returns as soon as the text is drawn, without waiting for a key. HelpMenu keeps polling with the
// panel on the screen, so another topic can follow directly and Esc leaves the menu.
void DaylightTopic(Session& session) {
  DrawInfoPanel(session);
  PrintRows(session, 32,
            {{3, "A word of caution with respect to Daylight"},
             {4, "Saving Time. It is in effect in most areacodes "},
             {5, "between 2am of the first Sunday in April and"},
             {6, "2am of the last Sunday in October. It is not"},
             {7, "used in Arizona, Hawaii, parts of Indiana, most"},
             {8, "of Mexico, Saskatchewan, some Canadian cities, "},
             {9, "and many of the Caribbean islands. The times "},
             {10, "displayed by this program are not correct for "},
             {11, "these areas during DAYLIGHT TIME, therefore"},
             {12, "adjustments may be required depending on the"},
             {13, "areacode called from or to."},
             {15, "Its use also varies the world over starting and "},
             {16, "ending on different dates in some countries and "},
             {17, "in others it is not even used. Usage dates are"},
             {18, "likewise dependant on the hemisphere a country"},
             {19, "is located in. NO attempt has been made to"},
             {20, "account for time changes due to daylight time."},
             {22, "Time differences are based on STANDARD time."},
             {23, "You must make any necessary adjustments."}});
}

// Works like DaylightTopic: draw the panel, print, return. The list is fixed text, not built from
// the country table, so a change in the loaded data does not show here.
void MultiZoneTopic(Session& session) {
  DrawInfoPanel(session);
  PrintRows(session, 32,
            {{3, "There are some countries that because of their"},
             {4, "physical size cover a number of time zones and "},
             {5, "the time varies depending upon your location "},
             {6, "within it. Other countries, despite their size,"},
             {7, "use only one time zone. ie; China, India"},
             {9, "The following list provides the variations in"},
             {10, "time from GMT in those countries that change"},
             {11, "time by zones."},
             {12, "           Australia        +8  /+1"},
             {13, "           Brazil           -3  /-5"},
             {14, "           Canada           -3.5/-8"},
             {15, "           French Polynesia  9  /-10"},
             {16, "           Greenland         0  /-4"},
             {17, "           Indonesia        +7  /+9"},
             {18, "           Kiribati        -10  /+12"},
             {19, "           Mexico           -6  /-8"},
             {20, "           Micronesia       +9  /+12"},
             {21, "           U.S.A.           -5  /-10"},
             {22, "           U.S.S.R.         +3  /+13"},
             {23, "           Zaire            +1  /+2"}});
}

// Keeps control until Esc, turning between the two pages. HelpMenu redraws its whole screen after
// this returns, so nothing is restored here.
void ZoneNumbersTopic(Session& session) {
  Console& console = session.console;
  BlankZoneNumbersArea(session);
  // Black on black wipes columns 25 to 64 of the bottom row; PrintRows sets the text colours again
  // before the page is printed.
  console.SetColour(kBlack, kBlack);
  console.Locate(25, 25);
  console.Spaces(40);
  for (;;) {
    ZoneNumbersPage1(session);
    for (;;) {
      // An empty poll equals neither key, so the loop just polls again; other keys are ignored
      // without a sound.
      std::optional<kit::Key> key = PollKey(session);
      if (key == kit::key::kEsc) return;
      if (key == kit::key::kDown) break;
    }
    BlankZoneNumbersArea(session);
    ZoneNumbersPage2(session);
    for (;;) {
      std::optional<kit::Key> key = PollKey(session);
      if (key == kit::key::kEsc) return;
      if (key == kit::key::kUp) break;
    }
    // Blanked before going round, since the next pass prints page 1 over this area.
    BlankZoneNumbersArea(session);
  }
}

}  // namespace callzone
