#include "callzone/edit_field.h"

#include "callzone/clock_line.h"
#include "callzone/keyboard.h"
#include "callzone/sound.h"

namespace callzone {

std::string EditField(Session& session, int row, int column, int width) {
  Console& console = session.console;
  std::string& text = session.state.EnteredText;
  text.clear();
  for (;;) {
    std::string key = PollKey(session);
    bool refused_at_full_field = false;
    if (key == kEscKey) {
      text = kEscapeEntry;
      return text;
    }
    if (key == kBackspaceKey) {
      console.SetColour(kBrightWhite, kBlack);
      console.Locate(row, column);
      console.Spaces(width);
      if (!text.empty()) text.pop_back();
      key.clear();
    }
    if (key == kTabKey) key.clear();
    if (key.size() == 2) {  // an extended key
      WarnBeep(session);
      key.clear();
    }
    bool is_character = !key.empty() && key != kEnterKey;
    if (is_character && session.state.AllowedChars.find(key[0]) == std::string::npos) {
      WarnBeep(session);
      key.clear();
      is_character = false;
    }
    if (is_character) {
      if (static_cast<int>(text.size()) >= width) {
        WarnBeep(session);
        refused_at_full_field = true;
      } else {
        text += key;
      }
    }
    console.SetColour(kBrightWhite, kBlack);
    console.Locate(row, column);
    console.PrintLine(text);
    int n = static_cast<int>(text.size()) + (refused_at_full_field || key == kEnterKey ? 1 : 0);
    console.Locate(row, column + n);
    if (n <= width - 2) {
      console.SetForeground(kBrightWhite + kBlink);
      console.Print("_");
      console.SetForeground(kBrightWhite);
      console.Print(" ");
    } else if (n == width - 1) {
      console.SetForeground(kBrightWhite + kBlink);
      console.Print("_");
      console.SetForeground(kBrightWhite);
    }
    UpdateClock(session);
    if (key == kEnterKey) {
      console.SetBackground(kBlack);
      return text;
    }
  }
}

}  // namespace callzone
