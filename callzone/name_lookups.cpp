#include "callzone/name_lookups.h"

#include <optional>
#include <vector>

#include "callzone/clock_arithmetic.h"
#include "callzone/clock_line.h"
#include "callzone/keyboard.h"
#include "callzone/pick_list.h"
#include "callzone/provinces.h"
#include "callzone/screens.h"
#include "callzone/split_text.h"

namespace callzone {

namespace {
constexpr int kLastListRow = 23;  // the panel's frame is on row 24
const char kCaribbeanKey[] = "CR";

void Finish(Session& session) {
  DrawScreenImage(session, kContinueLineImage);
  GetKey(session);
}

// Lists one area code of the state; false when it would not fit above the panel's bottom frame
// (the list stops there rather than run over the frame).
bool ListAreaCode(Session& session, int index) {
  Console& console = session.console;
  const AreaRecord& area = session.state.areas.slots[index];
  std::string served = area.AreaServed + (area.AreaServed == "entire" ? " state" : " area");
  // A Canadian code that serves a whole province is listed by its province's name, so that the
  // grouped entries (Atlantic Canada, Western Canada) tell their codes apart.
  std::optional<ProvinceEntry> province = ProvinceFor(area.AreaCode);
  if (area.AreaServed == "whole" && province && province->listed[0] != '\0')
    served = province->listed;
  SplitLines lines;
  int rows = 1;
  if (served.size() > 35) {
    // The split width depends on where the code ends: column 37 for every code printed.
    lines = SplitText(served, ' ', 77 - 37);
    rows = lines.line2.empty() ? 2 : 3;
  }
  if (console.row() + rows - 1 > kLastListRow) return false;

  console.LocateColumn(32);
  if (index == 1) {
    console.Print("  011");
  } else {
    console.PrintNumber(area.AreaCode);
  }
  if (served.size() <= 35) {
    console.Print("  ");
    console.PrintLine(served);
    return true;
  }
  console.LocateColumn(38);
  console.PrintLineCut(lines.line1, kPanelLastColumn);
  if (!lines.line2.empty()) {
    console.LocateColumn(38);
    console.PrintLineCut(lines.line2, kPanelLastColumn);
  }
  console.LocateColumn(38);
  console.PrintLineCut(lines.line3, kPanelLastColumn);
  return true;
}
}  // namespace

void StateLookup(Session& session) {
  ProgramState& state = session.state;
  Console& console = session.console;
  DrawPickScreen(session);
  std::vector<std::string> names(kStateSlotsOffered + 1);
  for (int i = 1; i <= kStateSlotsOffered; ++i) names[i] = state.states.slots[i].StateName;
  std::optional<int> chosen =
      PickList(session, {4, 34, 38, 19, 18, true}, kStateSlotsOffered, names);
  if (!chosen) {
    DrawMainScreen(session);
    return;
  }
  const StateRecord& s = state.states.slots[*chosen];
  DrawInfoPanel(session);
  UpdateClock(session);

  console.SetColour(kYellow, kRed);
  console.Locate(4, 33);
  std::string heading = " " + s.StateName + " (" + s.StateCode + ") ";
  std::string capital = s.StateCapital.empty() ? "" : "- Capital is " + s.StateCapital + " ";
  if (console.column() + static_cast<int>(heading.size() + capital.size()) - 1 <=
      kPanelLastColumn) {
    console.PrintLine(heading + capital);
  } else {
    // Too long for one row (" District of Columbia (DC) - Capital is Washington "): the capital
    // goes on the row below, and what still does not fit is cut at the panel's edge.
    console.PrintLineCut(heading, kPanelLastColumn);
    if (!capital.empty()) {
      console.Locate(5, 33);
      console.PrintLineCut(" Capital is " + s.StateCapital + " ", kPanelLastColumn);
    }
  }
  console.SetColour(kBlack, kGrey);
  console.Locate(6, 33);
  console.PrintLine("Code  Serves");
  console.Locate(7, 32);
  for (int i = 1; i <= state.areas.NumAreas; ++i) {
    const AreaRecord& area = state.areas.slots[i];
    if (area.AreaState != s.StateCode) continue;
    if (s.StateCode == kCaribbeanKey) {
      console.LocateColumn(32);
      console.PrintNumber(area.AreaCode);
      console.Print("  ");
      console.PrintLine("Bermuda & most Caribbean islands");
      break;
    }
    if (!ListAreaCode(session, i)) break;
  }
  Finish(session);
}

void CountryNameLookup(Session& session) {
  ProgramState& state = session.state;
  Console& console = session.console;
  DrawPickScreen(session);
  std::vector<std::string> names(state.countries.NumCountries + 1);
  for (int i = 1; i <= state.countries.NumCountries; ++i)
    names[i] = state.countries.slots[i].CountryName;
  std::optional<int> chosen =
      PickList(session, {4, 34, 44, 19, 36, true}, state.countries.NumCountries, names);
  if (!chosen) {
    DrawMainScreen(session);
    return;
  }
  const CountryRecord& country = state.countries.slots[*chosen];
  DrawInfoPanel(session);
  UpdateClock(session);

  console.SetColour(kYellow, kRed);
  console.Locate(11, 32);
  console.PrintLineCut(" " + country.CountryName + " ", kPanelLastColumn);
  console.SetColour(kBlack, kGrey);
  console.Locate(12, 33);
  console.Print("Country Code is");
  console.PrintNumber(country.CountryCode);
  console.PrintLine("");
  console.Locate(13, 33);
  console.Print("Local Time there is");
  console.PrintLine(DifferenceText(country.CountryZone, state.HomeZone));
  if (country.CountryName.find('*') != std::string::npos) {
    console.Locate(21, 38);
    console.PrintLine("* Country has multi Time Zones");
  }
  Finish(session);
}

}  // namespace callzone
