/*
 * Runs the option menu as a loop that reads one input, redraws the old button released, moves or
 * chooses, and draws the current button pressed. The option is a reference into the session's
 * state, so the highlight is kept between calls. Input comes through ReadMenuInput, which returns
 * with the pointer hidden, so the buttons are drawn without it.
 */
#include "installer/main_options.h"

#include "installer/boxes.h"
#include "installer/menu_input.h"
#include "installer/screen_layout.h"

namespace installer {

namespace {
// The option whose button row was clicked (any column of the row counts).
std::optional<int> OptionOnRow(int row) {
  for (size_t i = 0; i < kOptionButtons.size(); ++i)
    if (kOptionButtons[i].top_left.row == row) return static_cast<int>(i + 1);
  return std::nullopt;
}
}  // namespace

int MainOptions(Session& session) {
  int& option = session.state.current_option;
  kit::ScreenWriter& screen = session.screen;
  if (kit::Mouse* mouse = session.pointer()) mouse->Hide();
  for (int k = 1; k <= static_cast<int>(kOptionButtons.size()); ++k) DrawButton(screen, k);
  DrawPressedButton(screen, option);
  bool chosen = false;
  while (!chosen) {
    kit::KeyOrMouse in = ReadMenuInput(session);
    // Released before the input is looked at, because afterwards the option may already name
    // another button.
    DrawButton(screen, option);
    const kit::Key key = in.key;
    if (key == kit::key::kTab || key == kit::key::kDown) {
      option = option % 4 + 1;
    } else if (key == kit::key::kUp) {
      // One step back with wrapping: 1 gives 3 % 4 + 1 = 4, and 3 gives 5 % 4 + 1 = 2.
      option = (option + 2) % 4 + 1;
    } else if (key == kit::key::kEnter) {
      chosen = true;
    } else if (key == kit::key::kEsc || key == kit::mouse_code::kRightPressed) {
      option = kReturnOption;
      chosen = true;
    } else if (in.cell) {  // the left button
      if (std::optional<int> clicked = OptionOnRow(in.cell->row)) {
        option = *clicked;
        chosen = true;
      } else if (OnExitSpot(*in.cell)) {
        option = kReturnOption;
        chosen = true;
      }
    }
    DrawPressedButton(screen, option);
  }
  if (kit::Mouse* mouse = session.pointer()) mouse->Show();
  return option;
}

}  // namespace installer
