// The zone chooser of the utilities menu: eight rows, Up and Down wrapping round, Enter or the
// space bar to choose; Greenwich asks for the zone's number. The chosen zone holds for the rest of
// the run; "Y" also keeps it in TIMEZONE.CFG.

#include <array>

#include "callzone/edit_field.h"
#include "callzone/keyboard.h"
#include "callzone/loader.h"
#include "callzone/number_text.h"
#include "callzone/screens.h"
#include "callzone/sound.h"
#include "callzone/utilities.h"

namespace callzone {

namespace {
constexpr int16_t kFirstZoneRow = 7;
constexpr int16_t kGreenwichRow = 14;

struct ZoneRow {
  const char* line;
  const char* name;
  int16_t home_zone;
};
constexpr std::array<ZoneRow, 7> kNamedZones = {{
    {"< > Atlantic", " Atlantic    ", 4},
    {"< > Eastern", " Eastern     ", 5},
    {"< > Central", " Central     ", 6},
    {"< > Mountain", " Mountain    ", 7},
    {"< > Pacific", " Pacific     ", 8},
    {"< > Alaska", " Alaska      ", 9},
    {"< > Hawaii", " Hawaii      ", 10},
}};

void DrawChooser(Session& session) {
  Console& console = session.console;
  console.SetColour(kBlack, kBlack);
  console.Locate(25, 1);
  console.Spaces(60);
  console.SetColour(kBlack, kGrey);
  console.Locate(5, 52);
  console.Print("Change To");
  console.Locate(6, 52);
  console.Print(std::string(8, '\xC4'));
  for (int i = 0; i < 8; ++i) {
    console.Locate(kFirstZoneRow + i, 52);
    console.Print(i < 7 ? kNamedZones[i].line : "< > Greenwich");
  }
  console.Locate(16, 52);
  console.Print("Select a zone then ");
  console.Locate(17, 49);
  console.Print("Press ");
  console.SetColour(kYellow, kRed);
  console.Print("Enter");
  console.SetColour(kBlack, kGrey);
  console.Print(" to continue. ");
}

// Asks for the Greenwich zone's number until it is in range; false on Esc.
bool AskGreenwichZone(Session& session) {
  Console& console = session.console;
  BlankArea(session, 16, 17, 42, 79, kBlack, kGrey);
  console.Locate(18, 45);
  console.PrintLine("Enter your GMT Zone #");
  console.SetColour(kGrey, kGrey);
  console.Locate(19, 66);
  console.Spaces(5);
  console.SetColour(kBlack, kBlack);
  console.Locate(18, 67);
  console.Spaces(5);
  for (;;) {
    std::optional<std::string> entered = EditField(session, 18, 67, 5);
    if (!entered) return false;
    double v = TextValue(*entered);
    if (v >= -12 && v <= 12) {
      session.state.HomeZone = static_cast<int16_t>(-NearestInt16(v));
      session.state.HomeZoneName = " Greenwich ";
      return true;
    }
    Tone(session, 400, 0.25);
    console.SetColour(kBlack + kBlink, kGrey);
    console.Locate(19, 43);
    console.PrintLine("Must be between -12 & +12");
    Pause(session, 5);
    console.SetColour(kBlack, kGrey);
    console.Locate(19, 43);
    console.Spaces(35);
    console.SetColour(kBlack, kBlack);
    console.Locate(18, 67);
    console.Spaces(5);  // the whole field, as the first ask blanks it
  }
}

// Asks whether to keep the zone; "Y" writes TIMEZONE.CFG.
void OfferToSave(Session& session) {
  Console& console = session.console;
  console.ShowCursor();
  console.SetColour(kBlack, kGrey);
  console.Locate(19, 50);
  console.PrintLine("Save as your permanent");
  console.Locate(20, 54);
  console.Print("Timezone ");
  console.SetColour(kYellow, kRed);
  console.Print("Y");
  console.SetColour(kBlack, kGrey);
  console.Print("/");
  console.SetColour(kYellow, kRed);
  console.Print("N");
  console.SetColour(kBlack, kGrey);
  console.Print("?");
  console.Locate(23, 30);
  console.SetColour(kBrightWhite, kBlack);
  for (;;) {
    kit::Key key = GetKey(session);
    if (key == kit::key::Char('N') || key == kit::key::kEsc) return;
    if (key == kit::key::Char('Y')) break;
  }
  if (SaveZone(session)) return;
  // The zone still holds for this run; the user is told that it will not be there next time.
  console.SetColour(kBlack, kGrey);
  console.Locate(21, 44);
  console.Print("TIMEZONE.CFG could not be saved.");
  WarnBeep(session);
  Pause(session, 3);
}
}  // namespace

void ZoneChange(Session& session) {
  ProgramState& state = session.state;
  Console& console = session.console;
  DrawChooser(session);
  for (;;) {
    console.ShowCursor(0, 10);
    console.Locate(state.ZoneChoice, 53);
    std::optional<kit::Key> key = PollKey(session);
    if (key == kit::key::kUp) {
      state.ZoneChoice = state.ZoneChoice <= kFirstZoneRow
                             ? kGreenwichRow
                             : static_cast<int16_t>(state.ZoneChoice - 1);
      continue;
    }
    if (key == kit::key::kDown) {
      state.ZoneChoice = state.ZoneChoice >= kGreenwichRow
                             ? kFirstZoneRow
                             : static_cast<int16_t>(state.ZoneChoice + 1);
      continue;
    }
    if (key == kit::key::kEsc) {
      BlankArea(session, 5, 22, 42, 78, kBlack, kGrey);
      return;
    }
    if (key != kit::key::kEnter && key != kit::key::kSpace) continue;

    console.HideCursor();
    if (state.ZoneChoice < kGreenwichRow) {
      const ZoneRow& zone = kNamedZones[state.ZoneChoice - kFirstZoneRow];
      state.HomeZoneName = zone.name;
      state.HomeZone = zone.home_zone;
    } else {
      if (!AskGreenwichZone(session)) return;
    }
    break;
  }
  Tone(session, 400, 0.25);
  BlankArea(session, 16, 18, 42, 79, kBlack, kGrey);
  OfferToSave(session);
  BlankArea(session, 5, 22, 42, 78, kBlack, kGrey);
}

}  // namespace callzone
