/*
 * Draws the utilities screen and runs its key loop. UtilitiesMenu draws the whole screen, then
 * reprints the clock and polls the keyboard until a key matches a command. The command runs to its
 * end on the same session, and the screen is then drawn afresh with the current date and zone. Esc
 * returns to the caller.
 */
#include <cstdio>

#include "callzone/clock_line.h"
#include "callzone/keyboard.h"
#include "callzone/number_text.h"
#include "callzone/screens.h"
#include "callzone/sound.h"
#include "callzone/utilities.h"
#include "platform/dos/dos_calls.h"

namespace callzone {

namespace {
// Keeps only the last two digits and pads with a zero: 7 gives "07", 123 gives "23".
std::string TwoDigits(int n) {
  return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10);
}

std::string PresentDate(Session& session) {
  pc::dos::Date date = pc::dos::GetDate(session.context);
  return TwoDigits(date.month) + "-" + TwoDigits(date.day) + "-" + std::to_string(date.year);
}

std::string PresentTime(Session& session) {
  pc::dos::Time time = pc::dos::GetTime(session.context);
  return TwoDigits(time.hour) + ":" + TwoDigits(time.minute) + ":" + TwoDigits(time.second);
}
}  // namespace

void DrawUtilitiesScreen(Session& session) {
  DrawScreenImage(session, kUtilitiesMenuImage);
  DrawScreenImage(session, kMainKeyLineImage);
  DrawScreenImage(session, kInfoPanelImage);
  Console& console = session.console;
  const ProgramState& state = session.state;
  console.SetColour(kBlack, kGrey);
  console.Locate(5, 32);
  console.Print("Present");
  console.Locate(6, 32);
  console.Print(std::string(9, '\xC4'));
  console.Locate(7, 32);
  console.Print(PresentDate(session));
  console.Locate(13, 32);
  console.Print(TrimLeft(state.HomeZoneName));
  // Compared with its padding, exactly as the zone chooser stores it; a trimmed name would never
  // match and the typed zone number would not show.
  if (state.HomeZoneName == " Greenwich ") {
    console.Locate(13, 42);
    console.Print(TypedZoneText(state.HomeZone));
  }
}

void UtilitiesMenu(Session& session) {
  Console& console = session.console;
  for (;;) {
    DrawUtilitiesScreen(session);
    for (bool redraw = false; !redraw;) {
      // The running clock of the utilities screen, refreshed before each look at the keyboard.
      console.HideCursor();
      console.SetColour(kBlack, kGrey);
      console.Locate(10, 32);
      console.PrintLine(PresentTime(session));
      std::optional<kit::Key> key = UpperCase(PollKey(session));
      // Assumed true so that each command branch leaves the inner loop. No key, or an unknown one,
      // falls to the last branch, which resets it, and only the clock is printed again.
      redraw = true;
      if (key == kit::key::Char('T')) {
        TimeChange(session);
      } else if (key == kit::key::Char('D')) {
        DateChange(session);
      } else if (key == kit::key::Char('Z')) {
        ZoneChange(session);
      } else if (key == kit::key::Char('S')) {
        ShellToDos(session);
      } else if (key == kit::key::Char('V')) {
        UpdateStatus(session);
      } else if (key == kit::key::kEsc) {
        return;
      } else {
        redraw = false;
      }
    }
  }
}

void UpdateStatus(Session& session) {
  Console& console = session.console;
  const ProgramState& state = session.state;
  console.SetColour(kBrightWhite, kBlack);
  console.ClearScreen();
  console.Locate(9, 26);
  console.PrintLine("RizoDivez Update Status");
  for (const std::string& line :
       {state.VersionText + " " + state.LastUpdatedText, state.AreaHeader, state.CountryHeader}) {
    console.LocateColumn(23);
    console.PrintLine(line);
  }
  Pause(session, 5);
  // ClearScreen also wiped the title bar, which DrawUtilitiesScreen does not draw, so it is put
  // back here before the menu redraws the rest.
  console.SetColour(kBlack, kGrey);
  DrawScreenImage(session, kTitleBarImage);
}

}  // namespace callzone
