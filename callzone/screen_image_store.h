#pragma once
// The program's stored screen images: each a destination offset in video memory (16 bits, little
// endian), a row count, a column count and the cells (character, attribute), back to back in
// number order, with a table of their positions in the store. Generated at build time from the
// readable sources in callzone/screens.

#include <array>
#include <cstdint>
#include <span>

namespace callzone {

constexpr int kScreenImageCount = 15;

extern const std::array<uint16_t, kScreenImageCount> kScreenImageTable;
std::span<const uint8_t> ScreenImageStore();

// One image as the store holds it.
struct ScreenImage {
  uint16_t destination = 0;  // (row - 1) * 160 + (column - 1) * 2
  uint8_t rows = 0;
  uint8_t columns = 0;
  std::span<const uint8_t> cells;  // rows * columns pairs of character and attribute
};

// The image with that number (0 to 14), read from the store and bounded by it.
ScreenImage StoredImage(int number);

}  // namespace callzone
