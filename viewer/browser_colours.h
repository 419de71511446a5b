#pragma once
// The colour set a browser window is made with: 31 colour/mono pairs in the text-mode kit's order.
// The pairs the reader uses are named here.

#include <array>

#include "kit/screen_writer.h"

namespace viewer {

using ColourSet = std::array<kit::ColourPair, 31>;

namespace colour_pair {
inline constexpr int kText = 0;
inline constexpr int kSearchMatch = 5;
inline constexpr int kTitleBar = 6;
inline constexpr int kScrollTrack = 12;
inline constexpr int kScrollSlider = 13;
inline constexpr int kScrollArrows = 14;
inline constexpr int kBlock = 15;
inline constexpr int kMarkerDigit = 16;
inline constexpr int kMousePointer = 30;
}  // namespace colour_pair

}  // namespace viewer
