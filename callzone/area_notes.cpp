// The notes of the area-code lookup: places a code covers, codes that span two time zones (with
// the time in the other one), and the special codes 011, 800 and 900.

#include <initializer_list>
#include <vector>

#include "callzone/area_code_lookup.h"
#include "callzone/clock_line.h"
#include "callzone/split_text.h"

namespace callzone {

namespace {

// Where the other zone's clock stands against the zone in the area's own record: earlier is the
// zone to the west, later the one to the east.
enum class OtherZone { kNone, kHourEarlier, kHourLater };
// How a note ends beyond its lines.
enum class Ending { kNone, kDialExample, kBeware };

// The table fills this by position, so the order of the fields matters; an entry that stops after
// `lines` gets the defaults: no time, no "West of " and no ending.
struct Note {
  std::vector<int16_t> codes;
  // Each string takes a row from row 9 down, so the thirteen of code 900 reach row 21 and its
  // BEWARE lands on row 22.
  std::vector<const char*> lines;  // "" is an empty row
  OtherZone other_zone = OtherZone::kNone;
  bool west_of = false;  // "West of " and the place on row 9, then the time
  Ending ending = Ending::kNone;
};

// Built on the first call and kept for the rest of the run, so the pointers NoteFor hands out into
// it stay valid.
const std::vector<Note>& Notes() {
  static const std::vector<Note> notes = {
      {{809},
       {"Includes: Anguilla, Antigua, Bahamas, Barbados,",
        "Barbuda, Bequia, Bermuda, Carriacou, Cayman",
        "Islands, Dominica, Dominican Republic, Grenada,",
        "Jamaica, Montserrat, Mustique, Nevis, Palm", "Island, Puerto Rico, St. Kitts, St. Lucia, ",
        "St Vincent & The Grenadines, Trinidad & Tobago,",
        "Union Island, Turks & Caicos Islands and the ", "Virgin Islands (British & U.S.).", "",
        "In the Bahamas, Cayman Islands, Jamaica, Haiti,", "Turks & Caicos Islands"},
       OtherZone::kHourEarlier},
      {{201},
       {"Area includes Bergen, Essex, Passaic, Hudson,", "Sussex & most of Morris counties."}},
      {{208}, {"North of Lewiston"}, OtherZone::kHourEarlier},
      {{215}, {"Including Allentown, Chester, Norristown,", "Pottsdown, Reading & Valley Forge."}},
      {{219}, {"Northwest corner-south of Chicago"}, OtherZone::kHourEarlier},
      {{308}, {"North Platte"}, OtherZone::kHourEarlier, true},
      {{310},
       {"Area includes Malibu, Santa Monica, Culver City,",
        "Inglewood, El Segundo, Redondo Beach, San Pedro,",
        "Lakewood, Norwalk, Lynwood, Downey, Whittier."}},
      {{316}, {"Great Bend"}, OtherZone::kHourEarlier, true},
      {{402}, {"Basset to Valentine"}, OtherZone::kHourEarlier, true},
      {{403}, {"Also serves Yellowknife, Northwest Territories", "and the Yukon."}},
      // 502 is Eastern, as Louisville and Frankfort are; Owensboro keeps Central time.
      {{502}, {"In the Owensboro region"}, OtherZone::kHourEarlier},
      {{503}, {"Southeast (Ontario region)"}, OtherZone::kHourLater},
      {{605, 701}, {"Missouri River"}, OtherZone::kHourEarlier, true},
      {{609},
       {"Area serves Burlington, Atlantic, Camden,",
        "Gloucester, Salem, Cumberland, Cape May, Mercer,",
        "southern parts of Hunterdon, Somerset, Ocean,", "Middlesex & Monmouth counties."}},
      {{615}, {"East of highway US 127"}, OtherZone::kHourLater},
      {{714},
       {"Including Anaheim, Arrowhead, Big Bear Lake,",
        "Huntington Beach, Ontario, San Bernardino ", "and Santa Ana."}},
      {{717},
       {"Including Hazelton, Hershey, Lancaster, Lebanon,",
        "Wilkes-Barre, Williamsport and York."}},
      {{800},
       {"There is no toll charge when calling an 800", "number.", "",
        "They are in use by many large companies. You",
        "can check for a toll free number by dialing", "information at 800 555 1212."}},
      {{805}, {"Including Lancaster, San Luis Obispo, Santa", "Barbara and Solvang."}},
      {{818}, {"Including Canoga Park, Covina and Los Angeles", "North (San Fernando Valley)."}},
      {{904}, {"Tallahassee"}, OtherZone::kHourEarlier, true},
      {{907},
       {"In the extreme western section including the", "western Aleutians"},
       OtherZone::kHourEarlier},
      {{908},
       {"Area includes Union, Warren, most of Hunterdon,",
        "Somerset, Middlesex, Monmouth and small parts", "of Morris and Ocean counties."}},
      {{913}, {"Hays"}, OtherZone::kHourEarlier, true},
      {{914},
       {"Area includes Ulster, Dutchess, Sullivan,", "Orange, Putnam, Westchester and Rockland",
        "counties."}},
      {{915}, {"El Paso"}, OtherZone::kHourEarlier, true},
      {{916}, {"Including Placerville, Shasta Lake, South Lake", "Tahoe and Yreka."}},
      {{11},
       {"This is the number to access the international",
        "telephone network from the United States and",
        "Canada (it is different in other countries).",
        "It must be followed with the country code + ", "city code + local number.", "",
        "For example the number for Mitchelstown, "},
       OtherZone::kNone,
       false,
       Ending::kDialExample},
      {{900},
       {"900 numbers commonly called 'Information and",
        "Entertainment' lines are being used for many",
        "purposes such as taking polls and talk programs", "(meet your dream date) etc.", "",
        "Significant charges can be accrued when dialing",
        "a Pay for Service number. Each minute is billed", "at rates up to $6/minute. ", "",
        "Check costs BEFORE dialing any 900 number to",
        "avoid a shock when the monthly telephone bill", "arrives in the mail.", ""},
       OtherZone::kNone,
       false,
       Ending::kBeware},
  };
  return notes;
}

// Searches in table order and the first match wins, so a code listed in two notes would show only
// the earlier one. Null means the code has no note, and AreaNotes then prints nothing.
const Note* NoteFor(int16_t code) {
  for (const Note& note : Notes())
    for (int16_t c : note.codes)
      if (c == code) return &note;
  return nullptr;
}

// Must be called with the cursor still just after the note's last line, because the room left on
// that row decides where the time text is split.
void PrintOtherZoneTime(Session& session, const Note& note, int16_t code, int area_index) {
  const ProgramState& state = session.state;
  Console& console = session.console;
  // ShiftedTimeText looks one hour west; a home zone two hours further west makes that an hour
  // east.
  int16_t home_zone = state.HomeZone;
  // Only the local copy changes, not the session's home zone. Home zones count hours west as
  // positive, record zones as negative: for a record at -6 and a home at 5 the plain difference is
  // -1 hour, one hour west makes it -2, and a home of 7 turns that into 0, an hour later than the
  // area's own time.
  if (note.other_zone == OtherZone::kHourLater) home_zone = static_cast<int16_t>(home_zone + 2);
  std::string t = ShiftedTimeText(state.areas.slots[area_index].AreaZone, code, home_zone,
                                  CurrentTime(session));
  // Measured before the separating blank is printed. After "West of North Platte" the cursor is at
  // column 52, which leaves a width of 25; with the blank in column 52 the text starts at 53 and
  // 25 characters end at column 77.
  SplitLines lines = SplitText(t, ',', 77 - console.column());
  console.Print(" ");
  console.PrintLine(lines.line1);
  for (const std::string* line : {&lines.line2, &lines.line3}) {
    // Skipping empty pieces keeps a short time text from adding blank rows.
    if (line->empty()) continue;
    console.LocateColumn(32);
    console.PrintLine(*line);
  }
}

}  // namespace

// ShowArea calls this after the served sentence, which starts on row 6 and takes at most three
// rows, so row 9 is free. `area_index` must be the slot found for `code`, as the other zone's time
// is worked out from that slot's zone.
void AreaNotes(Session& session, int16_t code, int area_index) {
  Console& console = session.console;
  console.Locate(9, 32);
  if (const Note* note = NoteFor(code)) {
    if (note->west_of) console.Print("West of ");
    const size_t count = note->lines.size();
    for (size_t i = 0; i < count; ++i) {
      // "West of " is 8 characters wide, so the place name starts at column 40; later lines return
      // to the panel's left edge at 32.
      console.LocateColumn(32 + (i == 0 && note->west_of ? 8 : 0));
      // With a time, the last line stays open for it.
      if (i + 1 == count && note->other_zone != OtherZone::kNone) {
        console.Print(note->lines[i]);
      } else {
        console.PrintLine(note->lines[i]);
      }
    }
    if (note->other_zone != OtherZone::kNone) PrintOtherZoneTime(session, *note, code, area_index);
    // The note's last line ends in "Mitchelstown, " and was finished with PrintLine, so the
    // country and the number to dial carry on the sentence on the next row.
    if (note->ending == Ending::kDialExample) {
      console.LocateColumn(32);
      console.Print("Ireland - ");
      console.SetForeground(kYellow);
      console.PrintLine("011 + 353 + 25 + #####. ");
      // Both endings leave the foreground bright white rather than the black ShowArea had set; the
      // heading it prints next sets its own colours.
      console.SetForeground(kBrightWhite);
    } else if (note->ending == Ending::kBeware) {
      console.LocateColumn(32);
      // Fills columns 32 to 65, so the six letters of the warning stand at columns 66 to 71.
      console.Spaces(34);
      // Blinking is added to the colour number, so setting the plain colour afterwards also ends
      // it.
      console.SetForeground(kBrightWhite + kBlink);
      console.PrintLine("BEWARE");
      console.SetForeground(kBrightWhite);
    }
  }
}

}  // namespace callzone
