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
    MenuInput in = ReadMenuInput(session);
    DrawButton(screen, option);
    switch (in.code) {
      case input::kTab:
      case input::kDown: option = option % 4 + 1; break;
      case input::kUp: option = (option + 2) % 4 + 1; break;
      case input::kEnter: chosen = true; break;
      case input::kEsc:
      case input::kRightButton:
        option = kReturnOption;
        chosen = true;
        break;
      case input::kLeftButton:
        if (std::optional<int> clicked = OptionOnRow(in.row)) {
          option = *clicked;
          chosen = true;
        } else if (OnExitSpot(in.row, in.column)) {
          option = kReturnOption;
          chosen = true;
        }
        break;
      default: break;
    }
    DrawPressedButton(screen, option);
  }
  if (kit::Mouse* mouse = session.pointer()) mouse->Show();
  return option;
}

}  // namespace installer
