#pragma once
// A stored full-screen picture: the attribute plane and the character plane of an 80 x 25 text
// screen, each packed with the same run-length scheme into a stream of packets:
//   count n, 0..127 (as a signed byte), then n + 1 bytes      the bytes as they are
//   count n, -128..-1, then one byte                          that byte 1 - n times (2..129)
// The pictures are constant program data, made from readable sources at build time by the
// screen_packer tool (see shared/README.md).

#include <cstdint>

namespace pc {
class ProgramMachine;
}

namespace shared {

struct PackedScreen {
  uint16_t rows = 25;
  uint16_t columns = 80;
  uint16_t attribute_length = 0;
  uint16_t character_length = 0;
  const uint8_t* attribute_stream = nullptr;
  const uint8_t* character_stream = nullptr;
};

// Unpacks the picture straight into page 0 of the colour text video memory (B800h), whatever the
// adapter: attributes first, then characters. Cursor and mouse pointer are left alone. A stream
// that would unpack past the page, or whose last packet is cut short by its length, is written as
// far as it goes and no further: bytes past a stream's length are never read.
void ShowPackedScreen(pc::ProgramMachine& machine, const PackedScreen& screen);

// Copies page 0 of B800h, where ShowPackedScreen unpacks, to page 0 of `shown_segment`, the memory
// the fitted adapter shows, so that the picture is seen on a monochrome adapter (B000h) too.
// Nothing happens when `shown_segment` is B800h itself.
void CopyPictureTo(pc::ProgramMachine& machine, uint16_t shown_segment);

}  // namespace shared
