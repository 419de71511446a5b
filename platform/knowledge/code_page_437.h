#pragma once
// Code page 437, the PC's character set, as a terminal shows it. Every byte has a glyph on a PC,
// the control codes too (01h is a face, 0Dh a note, 7Fh a house), so the table covers all 256.

#include <cstdint>
#include <optional>
#include <string>

namespace pc {

// The Unicode code point of the glyph the PC shows for this byte. 00h gives a space; every glyph
// is one that terminals draw one cell wide.
char32_t Cp437ToUnicode(uint8_t byte);

// A printable ASCII stand-in for terminals without UTF-8: letters lose their accents, lines become
// - | +, shades and blocks become #, arrows become < > ^ v.
char Cp437ToAscii(uint8_t byte);

// The byte whose glyph is this code point (the reverse of Cp437ToUnicode), for typed and pasted
// text. 00h..1Fh and 7Fh are left out: in text they are control characters, not glyphs.
std::optional<uint8_t> UnicodeToCp437(char32_t code_point);

// The byte whose glyph is this code point, the glyphs of the control codes (01h..1Fh) and of 7Fh
// included: for text that means the picture (a screen drawn in glyphs, a child printing a face).
std::optional<uint8_t> GlyphToCp437(char32_t code_point);

// Appends the UTF-8 encoding of a code point.
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace pc
