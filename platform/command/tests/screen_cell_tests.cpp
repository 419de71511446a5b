// The cells the PC shows for what a child writes: glyphs, colours, bright and reverse.
#include <gtest/gtest.h>

#include <string>

#include "platform/command/screen_painter.h"
#include "platform/command/terminal_emulator.h"

namespace pc::command {
namespace {

struct CellCase {
  const char* name;
  std::string output;  // what the child writes; the cell checked is the last one written
  uint8_t character;
  uint8_t attribute;
};

class ScreenCellTest : public testing::TestWithParam<CellCase> {};

TEST_P(ScreenCellTest, ChildOutput_ShowsAsPcCell) {
  const CellCase& c = GetParam();
  TerminalEmulator terminal(25, 80);
  terminal.Feed(c.output);
  int column = terminal.cursor().col - 1;
  Cell cell = PcCellFor(terminal.CellAt(terminal.cursor().row, column), terminal, false, true);
  EXPECT_EQ(cell.character, c.character);
  EXPECT_EQ(cell.attribute, c.attribute);
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, ScreenCellTest,
    testing::Values(CellCase{"Ascii", "A", 'A', 0x07},
                    CellCase{"BoxCorner", "\u250C", 0xDA, 0x07},
                    CellCase{"DoubleLine", "\u2550", 0xCD, 0x07},
                    CellCase{"MediumShade", "\u2592", 0xB1, 0x07},
                    CellCase{"AccentedLetter", "\u00E9", 0x82, 0x07},
                    CellCase{"Face", "\u263A", 0x01, 0x07},
                    CellCase{"RoundedCorner", "\u256D", 0xDA, 0x07},
                    CellCase{"NoPcGlyph", "\u20AC", '?', 0x07}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Colours, ScreenCellTest,
    testing::Values(CellCase{"AnsiRed", "\x1b[31mR", 'R', 0x04},
                    CellCase{"AnsiBlueOnYellow", "\x1b[34;43mB", 'B', 0x61},
                    CellCase{"BrightCyan", "\x1b[96mC", 'C', 0x0B},
                    CellCase{"BoldIsBright", "\x1b[1;32mG", 'G', 0x0A},
                    CellCase{"BoldDefaultIsBrightWhite", "\x1b[1mW", 'W', 0x0F},
                    CellCase{"Reverse", "\x1b[7mV", 'V', 0x70},
                    CellCase{"BrightBackgroundDarkWhileBlinking", "\x1b[101mX", 'X', 0x47},
                    CellCase{"BlinkSetsBit7", "\x1b[5;44mK", 'K', 0x97},
                    CellCase{"Palette196NearestRed", "\x1b[38;5;196mP", 'P', 0x04},
                    CellCase{"Palette231NearestWhite", "\x1b[38;5;231mQ", 'Q', 0x0F},
                    CellCase{"TrueColourBlue", "\x1b[38;2;0;0;255mT", 'T', 0x01},
                    CellCase{"TrueColourBrownBackground", "\x1b[48;2;170;85;0mU", 'U', 0x67}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenCell, WideCharacter_FallbackThenBlank) {
  TerminalEmulator terminal(25, 80);
  terminal.Feed("\u4E2D|");
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 0), terminal, false, true).character, '?');
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 1), terminal, false, true).character, ' ');
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 2), terminal, false, true).character, '|');
}

TEST(ScreenCell, BlinkDisabled_BrightBackgroundShows) {
  TerminalEmulator terminal(25, 80);
  terminal.Feed("\x1b[30;103mY");
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 0), terminal, false, false).attribute, 0xE0);
}

TEST(ScreenCell, Monochrome_ReverseUnderlineBright) {
  TerminalEmulator terminal(25, 80);
  terminal.Feed("\x1b[7mR\x1b[0;4mU\x1b[0;1mB\x1b[0;31mN");
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 0), terminal, true, true).attribute, 0x70);
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 1), terminal, true, true).attribute, 0x01);
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 2), terminal, true, true).attribute, 0x0F);
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 3), terminal, true, true).attribute, 0x07);
}

}  // namespace
}  // namespace pc::command
