#include "callzone/main_loop.h"

#include "callzone/area_code_lookup.h"
#include "callzone/clock_line.h"
#include "callzone/country_code_lookup.h"
#include "callzone/help.h"
#include "callzone/keyboard.h"
#include "callzone/loader.h"
#include "callzone/name_lookups.h"
#include "callzone/number_text.h"
#include "callzone/screens.h"
#include "callzone/utilities.h"
#include "platform/dos/dos_calls.h"
#include "platform/machine/program_machine.h"

namespace callzone {

namespace {
void StartUp(Session& session) {
  ProgramState& state = session.state;
  Console& console = session.console;
  console.SetColour(kGrey, kBlack);
  console.ClearScreen();

  // The key that leaves the title screen is not acted on.
  DrawScreenImage(session, kTitleScreenImage);
  GetKey(session);

  LoadTables(session);

  int month = pc::dos::GetDate(session.context).month;
  if (month > 3 && month < 10) state.DaylightFlag = 1;

  console.HideCursor();
}

// Runs the command the key names; false for a key that means nothing.
bool RunCommand(Session& session, std::optional<kit::Key> key) {
  if (key == kit::key::Char('A')) {
    AreaCodeLookup(session);
  } else if (key == kit::key::Char('S')) {
    StateLookup(session);
  } else if (key == kit::key::Char('C')) {
    CountryCodeLookup(session);
  } else if (key == kit::key::Char('N')) {
    CountryNameLookup(session);
  } else if (key == kit::key::kF1) {
    HelpMenu(session);
  } else if (key == kit::key::Char('U')) {
    UtilitiesMenu(session);
  } else {
    return false;
  }
  return true;
}

void Exit(Session& session) {
  std::string tail = TrimLeft(session.context.command_tail);
  for (char& c : tail)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (tail.find("/DC") != std::string::npos) return;  // the last screen stays standing
  Console& console = session.console;
  console.SetColour(kGrey, kBlack);
  pc::Registers border;  // int 10h, AH = 0Bh: border colour black
  border.set_ah(0x0B);
  session.machine.Int(0x10, border);
  console.ClearScreen();
  console.ShowCursor(6, 7);
}
}  // namespace

int RunCallzone(Session& session) {
  StartUp(session);
  std::optional<kit::Key> key;  // the key the main loop is about to act on
  for (;;) {
    DrawScreenImage(session, kTitleBarImage);
    DrawMainScreen(session);
    for (;;) {
      if (RunCommand(session, key)) {
        // Whatever key the command ended with is dropped.
        key.reset();
        break;
      }
      if (key == kit::key::kEsc) {
        Exit(session);
        return 0;
      }
      UpdateClock(session);
      key = UpperCase(PollKey(session));
    }
  }
}

}  // namespace callzone
