#include "platform/command/colour_map.h"

#include <array>
#include <cstddef>

namespace pc::command {
namespace {

struct Rgb {
  int red, green, blue;
};

// The colours of a colour display in text mode; colour 6 is brown, not dark yellow.
constexpr std::array<Rgb, 16> kPcColours = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

}  // namespace

uint8_t PcColourForAnsi(uint8_t ansi_index) {
  uint8_t red = ansi_index & 1;
  uint8_t blue = (ansi_index >> 2) & 1;
  return static_cast<uint8_t>((ansi_index & 0x0A) | (red << 2) | blue);
}

uint8_t NearestPcColour(uint8_t red, uint8_t green, uint8_t blue) {
  uint8_t best = 0;
  long best_distance = -1;
  for (size_t index = 0; index < kPcColours.size(); ++index) {
    const Rgb& colour = kPcColours[index];
    long dr = red - colour.red, dg = green - colour.green, db = blue - colour.blue;
    // Weighted as the eye weighs the primaries, so greys and skin tones land where they look.
    long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (best_distance < 0 || distance < best_distance) {
      best = static_cast<uint8_t>(index);
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace pc::command
