#pragma once
// Which code page 437 byte shows a character the child wrote in Unicode.

#include <cstdint>

namespace pc::command {

// Shown for characters the PC has no glyph for.
constexpr uint8_t kFallbackGlyph = '?';

// The byte whose PC glyph is this character, or a close stand-in for common characters the PC
// lacks (rounded and heavy box corners and lines, typographic quotes and dashes), else the
// fallback glyph.
uint8_t GlyphFor(char32_t code_point);

}  // namespace pc::command
