#include "platform/command/glyph_map.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/knowledge/code_page_437.h"

namespace pc::command {
namespace {

// Sorted by code point. Heavy and rounded lines become the PC's single lines, which is what a
// tree or a table drawn with them looks like on a PC.
constexpr std::array<std::pair<char32_t, uint8_t>, 29> kStandIns = {{
    {0x2013, '-'},  {0x2014, '-'},  {0x2018, '\''}, {0x2019, '\''}, {0x201C, '"'},  {0x201D, '"'},
    {0x2212, '-'},  {0x2501, 0xC4}, {0x2503, 0xB3}, {0x2504, 0xC4}, {0x2505, 0xC4}, {0x2506, 0xB3},
    {0x2507, 0xB3}, {0x250F, 0xDA}, {0x2513, 0xBF}, {0x2517, 0xC0}, {0x251B, 0xD9}, {0x2523, 0xC3},
    {0x252B, 0xB4}, {0x2533, 0xC2}, {0x253B, 0xC1}, {0x254B, 0xC5}, {0x256D, 0xDA}, {0x256E, 0xBF},
    {0x256F, 0xD9}, {0x2570, 0xC0}, {0x2713, 0xFB}, {0x2714, 0xFB}, {0x2717, 'x'},
}};

}  // namespace

uint8_t GlyphFor(char32_t code_point) {
  if (code_point >= 0x20 && code_point < 0x7F) return static_cast<uint8_t>(code_point);
  if (code_point == 0 || code_point == 0xFFFFFFFF) return ' ';
  // A child that prints a face or a card suit means the glyph, not a control code.
  if (auto byte = pc::GlyphToCp437(code_point)) return *byte;
  auto found = std::lower_bound(kStandIns.begin(), kStandIns.end(), code_point,
                                [](const auto& entry, char32_t key) { return entry.first < key; });
  if (found != kStandIns.end() && found->first == code_point) return found->second;
  return kFallbackGlyph;
}

}  // namespace pc::command
