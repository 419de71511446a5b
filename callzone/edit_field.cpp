/*
 * Builds the entry in a local string, one poll per pass: a key is used up by the early tests or
 * reaches the append, then the field is redrawn and the clock refreshed. Passes without a key do
 * this too, which keeps the clock going. Esc leaves at once, before the redraw; Enter leaves after
 * it.
 */
#include "callzone/edit_field.h"

#include "callzone/clock_line.h"
#include "callzone/keyboard.h"
#include "callzone/sound.h"

namespace callzone {

std::optional<std::string> EditField(Session& session, int row, int column, int width,
                                     std::string_view allowed) {
  Console& console = session.console;
  std::string text;
  for (;;) {
    std::optional<kit::Key> key = PollKey(session);
    bool refused_at_full_field = false;
    if (key == kit::key::kEsc) return std::nullopt;
    if (key == kit::key::kBackspace) {
      console.SetColour(kBrightWhite, kBlack);
      console.Locate(row, column);
      // Blanks the full width because the later print covers only the characters that remain.
      console.Spaces(width);
      if (!text.empty()) text.pop_back();
      key.reset();
    }
    if (key == kit::key::kTab) key.reset();
    if (key && !key->is_character()) {  // an extended key, or Ctrl-Break
      WarnBeep(session);
      key.reset();
    }
    bool entered = key == kit::key::kEnter;
    // Enter has passed the is_character() test above, so it is kept out of the text here.
    bool is_character = key && !entered;
    if (is_character &&
        allowed.find(static_cast<char>(key->character())) == std::string_view::npos) {
      WarnBeep(session);
      is_character = false;
    }
    if (is_character) {
      if (static_cast<int>(text.size()) >= width) {
        WarnBeep(session);
        refused_at_full_field = true;
      } else {
        text += static_cast<char>(key->character());
      }
    }
    console.SetColour(kBrightWhite, kBlack);
    console.Locate(row, column);
    console.PrintLine(text);
    int n = static_cast<int>(text.size()) + (refused_at_full_field || entered ? 1 : 0);
    console.Locate(row, column + n);
    // With width 5, three characters leave room for the mark and a blank, four for the mark alone,
    // five for neither.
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
    if (entered) {
      console.SetBackground(kBlack);
      return text;
    }
  }
}

}  // namespace callzone
