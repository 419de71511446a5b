#pragma once
// Where the text screen lives in a PC's memory: the colour adapter's page at B800h, the monochrome
// adapter's at B000h, two bytes a cell (character, attribute), row after row.

#include <cstdint>

namespace pc::video {

constexpr uint16_t kColourSegment = 0xB800;
constexpr uint16_t kMonochromeSegment = 0xB000;
// The colour page as a linear address, for code that reads the screen as one block.
constexpr uint32_t kColourAddress = uint32_t{kColourSegment} << 4;

constexpr uint16_t TextSegment(bool monochrome) {
  return monochrome ? kMonochromeSegment : kColourSegment;
}

}  // namespace pc::video
