/*
 * Turns a PC cell's attribute byte and character into a terminal style and glyph, then writes them
 * as SGR and UTF-8. StyleCell decodes the attribute by the view's adapter type and blink setting;
 * AppendSgr later encodes the style. Styles hold PC colour numbers throughout, and the ANSI order
 * appears only while a sequence is written.
 */
#include "platform/frontend/terminal/screen_style.h"

#include <array>

#include "platform/knowledge/code_page_437.h"

namespace pc::terminal {
namespace {

// The VGA's default text palette, PC colour order.
constexpr std::array<uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// ANSI numbers colours red = 1, blue = 4; the PC has them the other way round.
int AnsiColour(uint8_t pc_colour) {
  // Swaps bits 0 and 2 and leaves green in the middle: PC 6 (red and green) becomes 3, PC 1
  // becomes 4.
  return ((pc_colour & 1) << 2) | (pc_colour & 2) | ((pc_colour & 4) >> 2);
}

CellStyle ColourStyle(uint8_t attribute, bool blink_enabled) {
  CellStyle style;
  style.foreground = attribute & 0x0F;
  style.background = (attribute >> 4) & 0x07;
  // Bit 7 has two meanings: 9Eh is colour 14 on 1, blinking, when blink is enabled, and a steady
  // 14 on 9 when not.
  if (attribute & 0x80) {
    if (blink_enabled) {
      style.blink = true;
    } else {
      style.background |= 0x08;
    }
  }
  return style;
}

// The monochrome adapter knows few attributes: foreground 0 on background 7 is reverse, 0 on 0 is
// invisible, foreground 1 underlines, bit 3 brightens and bit 7 blinks; anything else is normal.
CellStyle MonochromeStyle(uint8_t attribute, bool blink_enabled, bool& invisible) {
  CellStyle style;
  const int foreground = attribute & 0x07;
  const int background = (attribute >> 4) & 0x07;
  const bool bright = attribute & 0x08;
  style.blink = blink_enabled && (attribute & 0x80);
  invisible = false;
  if (background == 7 && foreground == 0) {
    style.foreground = 0;
    style.background = (!blink_enabled && (attribute & 0x80)) ? 15 : 7;
  } else if (background == 0 && foreground == 0) {
    style.foreground = 0;
    style.background = 0;
    // Black on black alone keeps the character, so this flag has StyleCell print a space instead.
    invisible = true;
  } else {
    // Other backgrounds are dropped here: 17h shows as plain 7 on black, and 09h as bright and
    // underlined.
    style.foreground = bright ? 15 : 7;
    style.background = 0;
    style.underline = foreground == 1;
  }
  return style;
}

void AppendNumber(std::string& out, unsigned value) { out += std::to_string(value); }

void AppendColour(std::string& out, uint8_t colour, bool background, bool vga_truecolor) {
  if (vga_truecolor) {
    const uint32_t rgb = kVgaPalette[colour & 0x0F];
    out += background ? "48;2;" : "38;2;";
    AppendNumber(out, rgb >> 16);
    out += ';';
    AppendNumber(out, (rgb >> 8) & 0xFF);
    out += ';';
    AppendNumber(out, rgb & 0xFF);
    return;
  }
  // Bright colours have their own SGR ranges, 90 to 97 and 100 to 107: colour 9 is 94 as
  // foreground, 104 as background.
  const int base = background ? ((colour & 8) ? 100 : 40) : ((colour & 8) ? 90 : 30);
  AppendNumber(out, base + AnsiColour(colour & 7));
}

}  // namespace

StyledCell StyleCell(const Cell& cell, const DisplayView& view, const StyleOptions& options) {
  StyledCell result;
  bool invisible = false;
  result.style = view.monochrome ? MonochromeStyle(cell.attribute, view.blink_enabled, invisible)
                                 : ColourStyle(cell.attribute, view.blink_enabled);
  const uint8_t character = invisible ? ' ' : cell.character;
  result.glyph = options.ascii_only ? static_cast<char32_t>(Cp437ToAscii(character))
                                    : Cp437ToUnicode(character);
  return result;
}

// Foreground and blink don't count, since a blank glyph has no ink to show them; an underline is
// drawn even under a space. A0h is the no-break space, code page 437's FFh.
bool IsBlankCell(const StyledCell& cell) {
  return (cell.glyph == ' ' || cell.glyph == 0xA0) && cell.style.background == 0 &&
         !cell.style.underline;
}

void AppendSgr(std::string& out, const CellStyle& style, bool vga_truecolor) {
  // The leading 0 clears blink and underline left by an earlier style, so only those that are on
  // need writing. The default style gives 0;37;40.
  out += "\x1b[0;";
  if (style.blink) out += "5;";
  if (style.underline) out += "4;";
  AppendColour(out, style.foreground, false, vga_truecolor);
  out += ';';
  AppendColour(out, style.background, true, vga_truecolor);
  out += 'm';
}

void AppendGlyph(std::string& out, char32_t glyph) { AppendUtf8(out, glyph); }

}  // namespace pc::terminal
