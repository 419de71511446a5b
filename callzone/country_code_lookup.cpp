/*
 * Asks for a country code, scans the whole country table for it and lists the matching names under
 * a heading that is drawn at the first match. Long lists stop for a key between pages, where Esc
 * leaves the lookup. With no match, the number typed is shown in a message instead.
 */
#include "callzone/country_code_lookup.h"

#include "callzone/edit_field.h"
#include "callzone/keyboard.h"
#include "callzone/number_text.h"
#include "callzone/screens.h"
#include "callzone/sound.h"

namespace callzone {

namespace {
constexpr int kPageCount = 16;  // the country that brings the count to 16 opens the next page
constexpr int16_t kBurmaCode = 95;

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The five black cells at column 32 make room for the number, and the message follows from column
// 37. The entry is printed over those cells last, in its own colour, and the row is blanked again
// after the pause.
void ShowNotFound(Session& session, const std::string& entered) {
  Console& console = session.console;
  console.SetColour(kBlack, kBlack);
  console.Locate(12, 32);
  console.Spaces(5);
  console.SetColour(kBlack, kGrey);
  console.PrintLine(" is not a current Country Code number.");
  console.SetColour(kBrightWhite, kBlack);
  console.Locate(12, 32);
  console.PrintLine(entered);
  console.SetColour(kBlack, kGrey);
  WarnBeep(session);
  Pause(session, 3);
  BlankArea(session, 12, 12, 32, 70, kBlack, kGrey);
}
}  // namespace

void CountryCodeLookup(Session& session) {
  Console& console = session.console;
  const CountryTable& countries = session.state.countries;
  console.SetColour(kBlack, kBlack);
  console.Locate(25, 1);
  console.Spaces(60);
  DrawInfoPanel(session);
  console.SetColour(kBlack, kGrey);
  console.Locate(12, 32);
  console.Print("What is the Country Code number? ");
  console.SetColour(kBlack, kBlack);
  console.Spaces(4);
  console.SetForeground(kBrightWhite);

  std::optional<std::string> entered = EditField(session, 12, 65, 4);
  if (!entered) return;
  double code = TextValue(*entered);

  BlankArea(session, 12, 12, 32, 70, kGrey, kGrey);
  bool found = false;
  int page_count = 0;
  for (int i = 1; i <= countries.NumCountries; ++i) {
    const CountryRecord& country = countries.slots[i];
    // The entry stays a double, so one with a fraction matches no country instead of being cut to
    // a whole code.
    if (country.CountryCode != code) continue;
    // A skipped record does not count as found: if no other record has code 95, the entry is
    // reported as not current.
    if (code == kBurmaCode && StartsWith(country.CountryName, "Burma")) continue;
    if (!found) {
      console.SetColour(kYellow, kRed);
      console.Locate(4, 32);
      console.Print(" ");
      console.PrintNumber(country.CountryCode);
      console.PrintLine("is the Country Code for: ");
      console.SetColour(kBlack, kGrey);
      // The empty line leaves the cursor on row 6, where the first name goes and where later pages
      // start again.
      console.PrintLine("");
    }
    // The match that triggers the prompt is printed on the new page after the count is back at 0.
    // The first page therefore holds 15 names, and the following ones up to 16, in rows 6 to 21.
    if (++page_count == kPageCount) {
      console.SetColour(kRed, kGrey);
      console.Locate(23, 38);
      console.PrintLine("Press any key for more countries.");
      AlertChime(session);
      kit::Key key = GetKey(session);
      console.SetColour(kBlack, kGrey);
      BlankArea(session, 5, 23, 32, 72, kBlack, kGrey);
      console.Locate(6, 32);
      page_count = 0;
      if (key == kit::key::kEsc) return;
    }
    std::string name = country.CountryName;
    if (!name.empty() && name.back() == '*') name.pop_back();
    console.SetColour(kBlack, kGrey);
    // PrintLineCut ends in column 1 of the next row, so the panel's column is set again for each
    // name.
    console.LocateColumn(32);
    console.PrintLineCut(name, kPanelLastColumn);
    found = true;
  }
  DrawScreenImage(session, kContinueLineImage);
  if (found) {
    GetKey(session);
    return;
  }
  ShowNotFound(session, *entered);
}

}  // namespace callzone
