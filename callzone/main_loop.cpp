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
#include "platform/bios/bios_data_area.h"
#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"

namespace callzone {

namespace {
constexpr uint8_t kDisplayBits = 0x30;  // equipment bits 4-5: 11 = monochrome adapter
constexpr uint16_t kMonochromeSegment = 0xB000;
constexpr uint16_t kColourSegment = 0xB800;

void StartUp(Session& session) {
  ProgramState& state = session.state;
  Console& console = session.console;
  uint8_t equipment = session.machine.memory().Read8(pc::bda::At(pc::bda::kEquipment));
  state.VideoSegment = (equipment & kDisplayBits) == kDisplayBits ? kMonochromeSegment : kColourSegment;
  console.SetVideoSegment(state.VideoSegment);
  state.AllowedChars = kDefaultAllowedChars;

  console.SetColour(kGrey, kBlack);
  console.ClearScreen();

  // The key that leaves the title screen is not acted on.
  DrawScreenImage(session, kTitleScreenImage);
  GetKey(session);

  LoadTables(session);
  state.SavedHomeZone = state.HomeZone;

  int month = pc::dos::GetDate(session.context).month;
  if (month > 3 && month < 10) state.DaylightFlag = 1;

  console.HideCursor();
  state.CommandKey.clear();
}

// Runs the command the key names; false for a key that means nothing.
bool RunCommand(Session& session, const std::string& key) {
  if (key == "A") {
    AreaCodeLookup(session);
  } else if (key == "S") {
    StateLookup(session);
  } else if (key == "C") {
    CountryCodeLookup(session);
  } else if (key == "N") {
    CountryNameLookup(session);
  } else if (key == kF1Key) {
    HelpMenu(session);
  } else if (key == "U") {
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
  ProgramState& state = session.state;
  for (;;) {
    DrawScreenImage(session, kTitleBarImage);
    DrawMainScreen(session);
    for (;;) {
      if (RunCommand(session, state.CommandKey)) {
        // Whatever key the command ended with is dropped.
        state.CommandKey.clear();
        break;
      }
      if (state.CommandKey == kEscKey) {
        Exit(session);
        return 0;
      }
      UpdateClock(session);
      state.CommandKey = UpperCase(PollKey(session));
    }
  }
}

}  // namespace callzone
