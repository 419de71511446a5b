/*
 * Draws box outlines and two-row option buttons from half-block characters, whose foreground
 * colours one half of the cell and background the other. Both button states repaint the same face
 * first, so either can be drawn straight over the other.
 */
#include "installer/boxes.h"

namespace installer {

namespace {
// Block characters of code page 437.
constexpr uint8_t kUpperHalf = 0xDF, kLowerHalf = 0xDC, kLeftHalf = 0xDD, kRightHalf = 0xDE;
constexpr uint8_t kButtonFace = 0x70, kButtonTitle = 0x20, kPressedTitle = 0x2F, kShadow = 0x07;

const OptionButton& ButtonOf(int option) {
  // Options count from 1; at() throws for any outside the table.
  return kOptionButtons.at(static_cast<size_t>(option - 1));
}

// The face of a button: two rows of W + 1 blanks.
void DrawFace(kit::ScreenWriter& screen, const OptionButton& button) {
  const auto [row, column] = button.top_left;
  screen.Fill(row, column, button.width + 1, ' ', kButtonFace);
  screen.Fill(row + 1, column, button.width + 1, ' ', kButtonFace);
}
}  // namespace

void RaisedBox(kit::ScreenWriter& screen, pc::Point top_left, int width, int height, uint8_t light,
               uint8_t dark) {
  const auto [row, column] = top_left;
  screen.Fill(row, column, width, kLowerHalf, light);
  screen.Fill(row + height - 1, column, width, kUpperHalf, dark);
  // The top and bottom rows own the corners: height 5 at row 3 puts sides on rows 4 to 6.
  for (int r = row + 1; r <= row + height - 2; ++r) {
    screen.Fill(r, column, 1, kLeftHalf, light);
    screen.Fill(r, column + width - 1, 1, kRightHalf, dark);
  }
}

void SunkenBox(kit::ScreenWriter& screen, pc::Point top_left, int width, int height, uint8_t light,
               uint8_t dark) {
  // Swapping the two attributes moves the light to the other side.
  RaisedBox(screen, top_left, width, height, dark, light);
}

void DrawButton(kit::ScreenWriter& screen, int option) {
  const OptionButton& button = ButtonOf(option);
  const auto [row, column] = button.top_left;
  DrawFace(screen, button);
  screen.WriteCentred(row, column, button.width - 2, button.title, kButtonTitle);
  screen.Fill(row + 1, column + 1, button.width - 2, kUpperHalf, kButtonFace);
  // Grey above black, so the shadow starts half a row down.
  screen.Fill(row, column + button.width - 2, 1, kUpperHalf, kShadow);
}

void DrawPressedButton(kit::ScreenWriter& screen, int option) {
  const OptionButton& button = ButtonOf(option);
  const auto [row, column] = button.top_left;
  DrawFace(screen, button);
  // One column right of the raised title; DrawFace has already blanked the shadow.
  screen.WriteCentred(row, column + 1, button.width - 2, button.title, kPressedTitle);
}

}  // namespace installer
