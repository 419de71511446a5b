#include "installer/boxes.h"

namespace installer {

namespace {
constexpr uint8_t kUpperHalf = 0xDF, kLowerHalf = 0xDC, kLeftHalf = 0xDD, kRightHalf = 0xDE;
constexpr uint8_t kButtonFace = 0x70, kButtonTitle = 0x20, kPressedTitle = 0x2F, kShadow = 0x07;

const OptionButton& ButtonOf(int option) {
  return kOptionButtons.at(static_cast<size_t>(option - 1));
}

// The face of a button: two rows of W + 1 blanks.
void DrawFace(kit::ScreenWriter& screen, const OptionButton& button) {
  screen.Fill(button.row, button.column, button.width + 1, ' ', kButtonFace);
  screen.Fill(button.row + 1, button.column, button.width + 1, ' ', kButtonFace);
}
}  // namespace

void RaisedBox(kit::ScreenWriter& screen, int column, int row, int width, int height, uint8_t light,
               uint8_t dark) {
  screen.Fill(row, column, width, kLowerHalf, light);
  screen.Fill(row + height - 1, column, width, kUpperHalf, dark);
  for (int r = row + 1; r <= row + height - 2; ++r) {
    screen.Fill(r, column, 1, kLeftHalf, light);
    screen.Fill(r, column + width - 1, 1, kRightHalf, dark);
  }
}

void SunkenBox(kit::ScreenWriter& screen, int column, int row, int width, int height, uint8_t light,
               uint8_t dark) {
  RaisedBox(screen, column, row, width, height, dark, light);
}

void DrawButton(kit::ScreenWriter& screen, int option) {
  const OptionButton& button = ButtonOf(option);
  DrawFace(screen, button);
  screen.WriteCentred(button.row, button.column, button.width - 2, button.title, kButtonTitle);
  screen.Fill(button.row + 1, button.column + 1, button.width - 2, kUpperHalf, kButtonFace);
  screen.Fill(button.row, button.column + button.width - 2, 1, kUpperHalf, kShadow);
}

void DrawPressedButton(kit::ScreenWriter& screen, int option) {
  const OptionButton& button = ButtonOf(option);
  DrawFace(screen, button);
  screen.WriteCentred(button.row, button.column + 1, button.width - 2, button.title, kPressedTitle);
}

}  // namespace installer
