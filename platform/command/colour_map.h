#pragma once
// The PC's 16 text colours for the colours a terminal child asks for.

#include <cstdint>

namespace pc::command {

// PC colour numbers: bit 0 blue, bit 1 green, bit 2 red, bit 3 bright.
uint8_t PcColourForAnsi(uint8_t ansi_index);  // 0..15 in ANSI order (bit 0 red, bit 2 blue)
// The PC colour nearest to a red, green, blue value as the colour adapter shows its 16 colours.
uint8_t NearestPcColour(uint8_t red, uint8_t green, uint8_t blue);

}  // namespace pc::command
