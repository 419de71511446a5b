#include "callzone/area_code_lookup.h"

#include <array>
#include <optional>

#include "callzone/clock_line.h"
#include "callzone/edit_field.h"
#include "callzone/keyboard.h"
#include "callzone/number_text.h"
#include "callzone/provinces.h"
#include "callzone/screens.h"
#include "callzone/sound.h"
#include "callzone/split_text.h"

namespace callzone {

namespace {

constexpr int16_t kInternationalAccessCode = 11;  // 011, stored without its leading zero
constexpr int16_t kTollFreeCode = 800;
constexpr int16_t kPayPerCallCode = 900;

bool UsesHomeZone(int16_t code) {
  return code == kInternationalAccessCode || code == kTollFreeCode || code == kPayPerCallCode;
}

// Codes announced but not yet in service: no heading for them.
bool HasNoHeading(int16_t code) { return code == 905 || code == 706; }

int FindArea(const ProgramState& state, int16_t code) {
  for (int i = 1; i <= state.areas.NumAreas; ++i)
    if (state.areas.slots[i].AreaCode == code) return i;
  return 0;
}

void ShowNotFound(Session& session, const std::string& entered) {
  Console& console = session.console;
  DrawScreenImage(session, kContinueLineImage);
  console.SetColour(kGrey, kBlack);
  console.Locate(12, 32);
  console.Spaces(5);
  console.SetColour(kBlack, kGrey);
  console.PrintLine(" is not a current Area Code number.");
  console.SetColour(kBrightWhite, kBlack);
  console.Locate(12, 33);
  console.PrintLine(entered);
  console.SetColour(kBlack, kGrey);
  WarnBeep(session);
  Pause(session, 3);
}

void PrintHeading(Session& session, int16_t code, const std::string& full_heading) {
  Console& console = session.console;
  console.Locate(4, 32);
  if (HasNoHeading(code)) {
    console.PrintLine(std::string(35, ' '));
    return;
  }
  console.SetColour(kYellow, kRed);
  std::string heading = full_heading;
  if (heading.size() <= 48) {
    console.PrintLine(heading);
  } else {
    // Too long for one row: the end moves to a second row, ending at column 78, so that the first
    // row is shorter than 48 characters and ends in a blank.
    std::string rest;
    while (!heading.empty() && !(heading.size() < 48 && heading.back() == ' ')) {
      rest.insert(rest.begin(), heading.back());
      heading.pop_back();
    }
    console.PrintLine(heading);
    // A place name longer than the panel (a user's own table) loses its start on the second row,
    // which keeps the hour and the zone at its end and stays inside the panel.
    constexpr size_t kLongestRest = 78 - 32;
    if (rest.size() > kLongestRest) rest.erase(0, rest.size() - kLongestRest);
    console.LocateColumn(78 - static_cast<int>(rest.size()));
    console.Print(" " + rest);
  }
  console.SetColour(kBlack, kGrey);
}

void ShowArea(Session& session, int16_t code, int index) {
  ProgramState& state = session.state;
  Console& console = session.console;
  const AreaRecord& area = state.areas.slots[index];

  BlankArea(session, 12, 12, 34, 70, kGrey, kGrey);
  ++state.LookupCount;

  std::string zone_name = AreaZoneName(area.AreaZone);
  if (UsesHomeZone(code)) zone_name = state.HomeZoneName;
  if (code == kNewfoundlandCode) zone_name = "Newfoundland";

  std::string place;
  for (int j = 1; j <= kStateSlotsSearched; ++j)
    if (state.states.slots[j].StateCode == area.AreaState) place = state.states.slots[j].StateName;

  if (state.DaylightFlag == 1 && state.LookupCount < 3) {
    console.SetColour(kBlack, kGrey);
    console.Locate(23, 32);
    console.PrintLine("  Daylight Time is in effect in North America. ");
    AlertChime(session);
  }

  std::string served = area.AreaServed;
  if (std::optional<ProvinceEntry> province = ProvinceFor(code)) {
    place = province->place;
    served = province->served;
  }
  // The ending follows the record's own text, not the province table's.
  if (area.AreaServed == "entire") {
    served += " state.";
  } else if (area.AreaServed == "whole") {
    served += " province.";
  } else {
    served += " area.";
  }

  console.SetColour(kBlack, kGrey);
  console.Locate(6, 32);
  console.Print("Area Code");
  if (code == kInternationalAccessCode) {
    console.Print(" 011 ");
  } else {
    console.PrintNumber(code);
  }
  if (served.find("served") == std::string::npos) served = "serves " + served;
  SplitLines lines = SplitText(served, ',', 77 - console.column());
  console.PrintLineCut(lines.line1, kPanelLastColumn);
  for (const std::string* line : {&lines.line2, &lines.line3}) {
    if (line->empty()) continue;
    console.LocateColumn(32);
    console.PrintLineCut(*line, kPanelLastColumn);
  }

  // The special codes are not places: the time shown with the user's own zone name is the
  // user's own time.
  int16_t zone_there = UsesHomeZone(code) ? static_cast<int16_t>(-state.HomeZone) : area.AreaZone;
  TimeThere t = ComputeTimeThere(zone_there, code, state.HomeZone, CurrentTime(session));
  std::string heading = " " + place + " -" + t.Joined() + Trim(zone_name) + " Time ";

  AreaNotes(session, code, index);
  PrintHeading(session, code, heading);

  DrawScreenImage(session, kContinueLineImage);
  GetKey(session);
}

}  // namespace

std::string AreaZoneName(int16_t area_zone) {
  switch (area_zone) {
    case -10: return "Hawaii";
    case -9: return "Alaska";
    case -8: return "Pacific";
    case -7: return "Mountain";
    case -6: return "Central";
    case -5: return "Eastern";
    case -4: return "Atlantic";
    default: return "";
  }
}

void AreaCodeLookup(Session& session) {
  Console& console = session.console;
  console.SetColour(kBlack, kBlack);
  console.Locate(25, 1);
  console.Spaces(60);
  DrawInfoPanel(session);
  console.SetColour(kBlack, kGrey);
  console.Locate(12, 34);
  console.Print("What is the Area Code number? ");
  console.SetColour(kBlack, kBlack);
  console.Spaces(3);
  console.SetColour(kBrightWhite, kBlack);

  std::optional<std::string> entered = EditField(session, 12, 64, 3);
  console.SetColour(kBlack, kGrey);
  console.Locate(20, 32);
  console.Spaces(40);
  if (!entered) return;

  int16_t code = NearestInt16(TextValue(*entered));
  int index = FindArea(session.state, code);
  if (index == 0) {
    ShowNotFound(session, *entered);
    return;
  }
  ShowArea(session, code, index);
}

}  // namespace callzone
