#pragma once
// The installer's half-block boxes and its option buttons.

#include <array>
#include <cstdint>

#include "kit/screen_writer.h"
#include "platform/knowledge/screen_point.h"

namespace installer {

// A box outline lit from the top left: lower halves along the top and a left half down the left
// side in the light attribute, upper halves along the bottom and a right half down the right side
// in the dark one.
void RaisedBox(kit::ScreenWriter& screen, pc::Point top_left, int width, int height, uint8_t light,
               uint8_t dark);
// The same outline lit from the bottom right.
void SunkenBox(kit::ScreenWriter& screen, pc::Point top_left, int width, int height, uint8_t light,
               uint8_t dark);

struct OptionButton {
  pc::Point top_left;
  int width;
  const char* title;
};
inline constexpr std::array<OptionButton, 4> kOptionButtons = {{
    {{8, 14}, 26, "Information"},
    {{10, 14}, 26, "Copy Single Program"},
    {{12, 14}, 26, "Install to Hard Drive"},
    {{14, 14}, 26, "Return to Main Menu"},
}};
inline constexpr int kInformationOption = 1;
inline constexpr int kCopyOption = 2;
inline constexpr int kInstallOption = 3;
inline constexpr int kReturnOption = 4;

// Option 1 to 4 standing out with its shadow, and pressed in (moved right, no shadow).
void DrawButton(kit::ScreenWriter& screen, int option);
void DrawPressedButton(kit::ScreenWriter& screen, int option);

}  // namespace installer
