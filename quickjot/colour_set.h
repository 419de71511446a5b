#pragma once
// The notepad's four colours. The monochrome set is chosen once, at installation.

#include <cstdint>

namespace quickjot {

struct ColourSet {
  int16_t background = 1;         // window and box background (blue)
  int16_t alertBackground = 4;    // warning box, description field, refusals (red)
  int16_t foreground = 7;         // ordinary text (light grey)
  int16_t brightForeground = 14;  // titles, prompts, the key line (yellow)

  static constexpr ColourSet Colour() { return {}; }
  static constexpr ColourSet Monochrome() { return {7, 7, 0, 0}; }

  uint8_t Normal() const { return Attribute(background, foreground); }
  uint8_t Bright() const { return Attribute(background, brightForeground); }
  uint8_t Alert() const { return Attribute(alertBackground, foreground); }
  uint8_t AlertBright() const { return Attribute(alertBackground, brightForeground); }
  // Key names stand out in it: grey cells with blue letters in colour.
  uint8_t Reverse() const { return Attribute(foreground, background); }

  static constexpr uint8_t Attribute(int back, int fore) {
    return static_cast<uint8_t>(((back & 0x0F) << 4) | (fore & 0x0F));
  }
};

}  // namespace quickjot
