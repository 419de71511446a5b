/*
 * Gives the terminal the picture already on the PC's screen, so that a child starts on top of it.
 * SeedFromScreen reads the active text page and writes it out as one string of escape sequences
 * and UTF-8 text, which it feeds to the terminal as if a program had printed it. The two rendition
 * functions turn an attribute byte into the matching sequence, one for colour and one for
 * monochrome. The cursor is placed last, because drawing moves it.
 */
#include "platform/command/screen_seed.h"

#include <string>

#include "platform/bios/bios_data_area.h"
#include "platform/knowledge/code_page_437.h"
#include "platform/knowledge/video_memory.h"
#include "platform/machine/machine.h"

namespace pc::command {
namespace {

constexpr uint8_t kMonochromeMode = 7;

// PC colour numbers (bit 0 blue, bit 2 red) in ANSI order (bit 0 red, bit 2 blue).
int AnsiColour(int pc_colour) {
  // Bits 1 and 3 stay while bits 0 and 2 change places: PC blue 1 becomes 4, and PC brown 6
  // becomes 3.
  return (pc_colour & 0x0A) | ((pc_colour & 1) << 2) | ((pc_colour >> 2) & 1);
}

// Codes 30 and 40 start the dark colours, 90 and 100 the bright ones. Attribute 1Eh gives
// "0;93;44"; 9Eh with blinking enabled gives the same followed by ";5", its top bit having been
// taken out of the background.
std::string SelectGraphicRendition(uint8_t attribute, bool blink_enabled) {
  int foreground = attribute & 0x0F;
  int background = attribute >> 4;
  bool blink = blink_enabled && (background & 0x08);
  if (blink_enabled) background &= 0x07;
  std::string sgr = "\x1b[0;";
  sgr += std::to_string(foreground >= 8 ? 90 + AnsiColour(foreground - 8)
                                        : 30 + AnsiColour(foreground));
  sgr += ';';
  sgr += std::to_string(background >= 8 ? 100 + AnsiColour(background - 8)
                                        : 40 + AnsiColour(background));
  if (blink) sgr += ";5";
  sgr += 'm';
  return sgr;
}

// A monochrome attribute as the terminal renditions the screen painter reads back: reverse
// (70h), underline (01h), bright, blinking. (Hidden text, 00h, has no rendition and shows as 07h.)
std::string MonochromeRendition(uint8_t attribute, bool blink_enabled) {
  // The masks leave out the bright and blink bits, so 78h still counts as reverse and gets its
  // brightness from the test further down.
  int foreground = attribute & 0x07;
  int background = (attribute >> 4) & 0x07;
  // The leading 0 clears the previous rendition, so each sequence is complete by itself.
  std::string sgr = "\x1b[0";
  if (background == 7 && foreground == 0) sgr += ";7";
  else if (background == 0 && foreground == 1) sgr += ";4";
  if (attribute & 0x08) sgr += ";1";
  if (blink_enabled && (attribute & 0x80)) sgr += ";5";
  sgr += 'm';
  return sgr;
}

}  // namespace

void SeedFromScreen(Machine& machine, TerminalEmulator& terminal) {
  const Memory& memory = machine.memory();
  bool monochrome = memory.Read8(bda::At(bda::kVideoMode)) == kMonochromeMode;
  bool blink_enabled = memory.Read8(bda::At(bda::kModeControl)) & 0x20;
  int page = memory.Read8(bda::At(bda::kActivePage));
  int columns = memory.Read16(bda::At(bda::kColumns));
  if (columns > terminal.columns()) columns = terminal.columns();
  FarPtr page_start{video::TextSegment(monochrome), memory.Read16(bda::At(bda::kPageOffset))};
  uint16_t stride = static_cast<uint16_t>(memory.Read16(bda::At(bda::kColumns)) * 2);

  std::string drawing;
  for (int row = 0; row < terminal.rows(); ++row) {
    // Positions in the sequence count from 1. Placing each row explicitly avoids line feeds, so a
    // full last row does not scroll the picture.
    drawing += "\x1b[" + std::to_string(row + 1) + ";1H";
    // No attribute byte equals -1, so each row begins with its own rendition; after that one is
    // sent only where the attribute changes.
    int last_attribute = -1;
    for (int column = 0; column < columns; ++column) {
      uint16_t cell = memory.Read16(page_start + static_cast<uint16_t>(row * stride + column * 2));
      uint8_t attribute = static_cast<uint8_t>(cell >> 8);
      if (attribute != last_attribute) {
        drawing += monochrome ? MonochromeRendition(attribute, blink_enabled)
                              : SelectGraphicRendition(attribute, blink_enabled);
        last_attribute = attribute;
      }
      pc::AppendUtf8(drawing, pc::Cp437ToUnicode(static_cast<uint8_t>(cell)));
    }
  }
  uint16_t cursor = memory.Read16(bda::At(static_cast<uint16_t>(bda::kCursorPositions + page * 2)));
  // The reset keeps the last cell's colours from carrying over into the child's first text. A
  // stored cursor of 0500h becomes row 6, column 1.
  drawing += "\x1b[0m\x1b[" + std::to_string((cursor >> 8) + 1) + ";" +
             std::to_string((cursor & 0xFF) + 1) + "H";
  terminal.Feed(drawing);
}

}  // namespace pc::command
