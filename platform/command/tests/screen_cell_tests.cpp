// The cells the PC shows for what a child writes: glyphs, colours, bright and reverse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command/screen_painter.h"
#include "platform/command/terminal_emulator.h"

namespace pc::command {
namespace {

// Output must end in a character one column wide that does not fill the line, because the test
// finds the cell just left of the cursor.
struct CellCase {
  const char* name;
  std::string output;  // what the child writes; the cell checked is the last one written
  uint8_t character;
  // The low four bits are the foreground and bits 4 to 6 the background; bit 7 is blinking, or a
  // bright background when blinking is off.
  uint8_t attribute;
};

class ScreenCellTest : public testing::TestWithParam<CellCase> {};

TEST_P(ScreenCellTest, ChildOutput_ShowsAsPcCell) {
  const CellCase& c = GetParam();
  TerminalEmulator terminal(25, 80);
  terminal.Feed(c.output);
  int column = terminal.cursor().col - 1;
  // The two flags are monochrome and blinking enabled, so these cases run in colour with bit 7
  // meaning blink.
  Cell cell = PcCellFor(terminal.CellAt(terminal.cursor().row, column), terminal, false, true);
  EXPECT_EQ(cell.character, c.character);
  EXPECT_EQ(cell.attribute, c.attribute);
}

// Expected characters are code page 437 bytes. The rounded corner has no glyph there and shares
// 0xDA with the square one; the euro sign has no near shape and falls back to a question mark.
INSTANTIATE_TEST_SUITE_P(Glyphs, ScreenCellTest,
                         testing::Values(CellCase{"Ascii", "A", 'A', 0x07},
                                         CellCase{"BoxCorner", "\u250C", 0xDA, 0x07},
                                         CellCase{"DoubleLine", "\u2550", 0xCD, 0x07},
                                         CellCase{"MediumShade", "\u2592", 0xB1, 0x07},
                                         CellCase{"AccentedLetter", "\u00E9", 0x82, 0x07},
                                         CellCase{"Face", "\u263A", 0x01, 0x07},
                                         CellCase{"RoundedCorner", "\u256D", 0xDA, 0x07},
                                         CellCase{"NoPcGlyph", "\u20AC", '?', 0x07}),
                         [](const auto& info) { return std::string(info.param.name); });

// ANSI numbers red 1 and blue 4, the PC the other way round, so bits 0 and 2 swap: blue on yellow
// (4 on 3) becomes 1 on 6, 0x61. Bold adds 8 to the foreground. Background 101 loses its
// brightness because bit 7 would make it blink. Full blue (0,0,255) is 85 off the PC's dark blue
// in one component but off bright blue in two, hence 0x01.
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

// The wide character takes two columns: the fallback stands in the first and the second stays
// blank, so the bar keeps its place in column 2.
TEST(ScreenCell, WideCharacter_FallbackThenBlank) {
  TerminalEmulator terminal(25, 80);
  terminal.Feed("\u4E2D|");
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 0), terminal, false, true).character, '?');
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 1), terminal, false, true).character, ' ');
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 2), terminal, false, true).character, '|');
}

// Bit 7 now means brightness, so bright yellow is 0xE in the high half, over a black foreground of
// 0.
TEST(ScreenCell, BlinkDisabled_BrightBackgroundShows) {
  TerminalEmulator terminal(25, 80);
  terminal.Feed("\x1b[30;103mY");
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 0), terminal, false, false).attribute, 0xE0);
}

// Monochrome attributes carry no hue: 0x01 means underlined, and red text shows as plain 0x07. The
// leading 0 in the later sequences clears the style before it.
TEST(ScreenCell, Monochrome_ReverseUnderlineBright) {
  TerminalEmulator terminal(25, 80);
  terminal.Feed("\x1b[7mR\x1b[0;4mU\x1b[0;1mB\x1b[0;31mN");
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 0), terminal, true, true).attribute, 0x70);
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 1), terminal, true, true).attribute, 0x01);
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 2), terminal, true, true).attribute, 0x0F);
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 3), terminal, true, true).attribute, 0x07);
}

// The repeat sequence (CSI n b) writes the last character n more times, up to the end of the line.
// Without one to repeat (at the start, or after a combining mark at the line's end) libvterm alone
// loops for ever, and the PC with it: such a test hangs and fails.
struct RepeatCase {
  const char* name;
  // Each piece is a separate Feed, so a sequence cut between two pieces checks that the parser
  // keeps its state across calls.
  std::vector<std::string> output;  // what the child writes, read by read
  std::string row;                  // row 0 as shown, trailing blanks removed
  // On a full line the cursor stays at 79, the last column, until another character wraps it.
  int cursor_column;
};

class RepeatTest : public testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatTest, ChildOutput_RowAndCursor) {
  const RepeatCase& c = GetParam();
  TerminalEmulator terminal(25, 80);
  for (const std::string& piece : c.output) terminal.Feed(piece);
  std::string row;
  for (int column = 0; column < 80; ++column) {
    row.push_back(
        static_cast<char>(PcCellFor(terminal.CellAt(0, column), terminal, false, true).character));
  }
  // On a blank row the search returns npos, and adding 1 wraps to 0, so the whole row is erased
  // and compares as empty.
  row.erase(row.find_last_not_of(' ') + 1);
  EXPECT_EQ(row, c.row);
  EXPECT_EQ(terminal.cursor().row, 0);
  EXPECT_EQ(terminal.cursor().col, c.cursor_column);
}

// A missing or zero count means one, and only the first of several counts is used: 2;5 repeats
// twice. A b after a question mark or a blank is another sequence and repeats nothing.
// Intermediate or high bytes between Esc and the bracket do not stop the sequence from opening,
// while a new Esc breaks off an unfinished sequence or title and starts its own.
INSTANTIATE_TEST_SUITE_P(
    Repeats, RepeatTest,
    testing::Values(RepeatCase{"LastCharacter", {"ab\x1b[3b!"}, "abbbb!", 6},
                    RepeatCase{"NoCountIsOnce", {"x\x1b[b", "\x1b[0b"}, "xxx", 3},
                    RepeatCase{"SplitAcrossReads", {"q\x1b", "[", "2", "b"}, "qqq", 3},
                    RepeatCase{"AfterColour", {"r\x1b[31m\x1b[2;5b"}, "rrr", 3},
                    RepeatCase{"NotPastTheLineEnd", {"-\x1b[500b"}, std::string(80, '-'), 79},
                    RepeatCase{"NothingBeforeIt", {"\x1b[b\x1b[5b\x1b[1;31m\x1b[3bok"}, "ok", 2},
                    RepeatCase{"OtherSequencesEndingInB", {"z\x1b[?5b\x1b[ b"}, "z", 1},
                    RepeatCase{"AfterIntermediateBytes", {"i\x1b([2b"}, "iii", 3},
                    RepeatCase{"HighBytesAfterEsc", {"\x1b\x9a[b", "h\x1b\xc3[b"}, "hh", 2},
                    RepeatCase{"BreakingASequenceOff", {"w\x1b[\x1b[2bz"}, "wwwz", 4},
                    RepeatCase{"EscEndsATitle", {"t\x1b]0;\x1b[4b\x07"}, "ttttt", 5}),
    [](const auto& info) { return std::string(info.param.name); });

// libvterm writes past its table of 16 parameters on a longer control sequence: it is dropped.
TEST(ScreenCell, SequenceWithTooManyParameters_IsDropped) {
  TerminalEmulator terminal(25, 80);
  // The first sequence has far more than 16 parameters, so c keeps the default 0x07. The second
  // ends in bold and red, 8 plus 4, on its sixteenth.
  terminal.Feed("\x1b[38;" + std::string(40, ':') +
                "5;200mc\x1b[1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;31mr");
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 0), terminal, false, true).attribute, 0x07);
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 1), terminal, false, true).attribute,
            0x0C);                                           // 16 still work
  terminal.Feed("\x1b[" + std::string(18, ':') + "\x1b:x");  // broken off by the next Esc
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 2), terminal, false, true).character, 'x');
  // One semicolon and 15 colons separate 17 parameters, so the sequence ending in e is dropped.
  // The 20 colons after it are plain text in columns 3 to 22, which puts y in column 23.
  terminal.Feed("\x1b[\x1b[;" + std::string(15, ':') + "e" + std::string(20, ':') +
                "y");  // breaking one off
  EXPECT_EQ(PcCellFor(terminal.CellAt(0, 23), terminal, false, true).character, 'y');
}

// The repeat fills the row, so the accent joins the last column and the next repeat follows a
// combining mark. Row 3, column 1 counts from 1, hence cell (2, 0), and four letters leave the
// cursor at 4.
TEST(Repeat, CombiningMarkAtTheLineEnd_TerminalGoesOn) {
  TerminalEmulator terminal(25, 80);
  terminal.Feed("a\x1b[200b\u0301\x1b[b");
  terminal.Feed("\x1b[3;1Hnext");
  EXPECT_EQ(PcCellFor(terminal.CellAt(2, 0), terminal, false, true).character, 'n');
  EXPECT_EQ(terminal.cursor().col, 4);
}

}  // namespace
}  // namespace pc::command
