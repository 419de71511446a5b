// Keys typed on the PC reach the child as an xterm sends them.
#include <gtest/gtest.h>

#include <string>

#include "platform/bios/bios_data_area.h"
#include "platform/command/key_translator.h"

namespace pc::command {
namespace {

// The modifiers are part of each key typed: scan code 0x2D with Alt alone gives Esc x, and with
// Shift added Esc X.
constexpr uint8_t kShift = bda::kShiftLeft;
constexpr uint8_t kCtrl = bda::kShiftCtrl;
constexpr uint8_t kAlt = bda::kShiftAlt;

// The name becomes part of the test's name, so it must be unique and hold no blanks or
// punctuation. The key is written as character, scan code and shift flags.
struct KeyCase {
  const char* name;
  TypedKey key;
  // A string, not a C literal, because Ctrl-2 must send one NUL byte, which a char pointer would
  // turn into an empty expectation.
  std::string bytes;
};

class KeyTranslatorTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslatorTest, Key_SendsXtermBytes) {
  TerminalEmulator terminal(25, 80);
  SendKey(terminal, GetParam().key);
  EXPECT_EQ(terminal.TakeOutput(), GetParam().bytes);
}

// A key with a character goes by that character, one with character 0 by its scan code. The
// modifier number in the longer sequences is 1 plus Shift 1, Alt 2 and Ctrl 4, so Ctrl-Left
// carries 5 and Alt-Right 3. Ctrl-Alt-X sends Esc and 0x18 (0x58 and 0x1F), with or without Shift.
// The AltDigit literal is split because the hex escape would otherwise swallow the 3.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTranslatorTest,
    testing::Values(
        KeyCase{"Letter", {'a', 0, 0}, "a"}, KeyCase{"Enter", {0x0D, 0, 0}, "\r"},
        KeyCase{"CtrlC", {0x03, 0, kCtrl}, "\x03"}, KeyCase{"Escape", {0x1B, 0, 0}, "\x1b"},
        KeyCase{"Backspace", {0x08, 0, 0}, "\x7f"}, KeyCase{"CtrlH", {0x08, 0, kCtrl}, "\x08"},
        KeyCase{"CtrlBackspace", {0x7F, 0, kCtrl}, "\x08"},
        KeyCase{"Cp437Letter", {0x82, 0, 0}, "\u00E9"},
        KeyCase{"CtrlTwoIsNul", {0, 0x03, kCtrl}, std::string(1, '\0')},
        KeyCase{"AltX", {0, 0x2D, kAlt}, "\x1bx"},
        KeyCase{"AltShiftX", {0, 0x2D, kAlt | kShift}, "\x1bX"},
        KeyCase{"CtrlAltX", {0, 0x2D, kAlt | kCtrl}, "\x1b\x18"},
        KeyCase{"CtrlAltShiftX", {0, 0x2D, kAlt | kCtrl | kShift}, "\x1b\x18"},
        KeyCase{"AltDigit",
                {0, 0x7A, kAlt},
                "\x1b"
                "3"},
        KeyCase{"AltBackspace", {0, 0x0E, kAlt}, "\x1b\x7f"}, KeyCase{"F1", {0, 0x3B, 0}, "\x1bOP"},
        KeyCase{"F5", {0, 0x3F, 0}, "\x1b[15~"}, KeyCase{"F12", {0, 0x86, 0}, "\x1b[24~"},
        KeyCase{"ShiftF2", {0, 0x55, kShift}, "\x1b[1;2Q"},
        KeyCase{"CtrlF10", {0, 0x67, kCtrl}, "\x1b[21;5~"},
        KeyCase{"AltF4", {0, 0x6B, kAlt}, "\x1b[1;3S"}, KeyCase{"Up", {0, 0x48, 0}, "\x1b[A"},
        KeyCase{"ShiftUp", {0, 0x48, kShift}, "\x1b[1;2A"},
        KeyCase{"CtrlLeft", {0, 0x73, kCtrl}, "\x1b[1;5D"},
        KeyCase{"AltRight", {0, 0x9D, kAlt}, "\x1b[1;3C"}, KeyCase{"Home", {0, 0x47, 0}, "\x1b[H"},
        KeyCase{"CtrlEnd", {0, 0x75, kCtrl}, "\x1b[1;5F"},
        KeyCase{"PageUp", {0, 0x49, 0}, "\x1b[5~"},
        KeyCase{"CtrlPageDown", {0, 0x76, kCtrl}, "\x1b[6;5~"},
        KeyCase{"Insert", {0, 0x52, 0}, "\x1b[2~"}, KeyCase{"Delete", {0, 0x53, 0}, "\x1b[3~"},
        KeyCase{"ShiftTab", {0, 0x0F, kShift}, "\x1b[Z"},
        KeyCase{"UnknownExtendedKey", {0, 0xF0, 0}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The child's mode switch must be fed before the keys: the same Up key sends Esc [ A without it.
TEST(KeyTranslator, ApplicationCursorMode_ArrowsAndHomeUseSs3) {
  TerminalEmulator terminal(25, 80);
  terminal.Feed("\x1b[?1h");
  SendKey(terminal, {0, 0x48, 0});
  SendKey(terminal, {0, 0x47, 0});
  EXPECT_EQ(terminal.TakeOutput(), "\x1bOA\x1bOH");
}

// Row 2, column 9 counted from 0 is reported as column 10, row 3. The move alone reports nothing,
// and turning mode 1000 off ends reporting though 1006 stays set.
TEST(KeyTranslator, MouseReporting_FollowsChildsRequestAndEncoding) {
  TerminalEmulator terminal(25, 80);
  EXPECT_FALSE(terminal.mouse_reporting());
  terminal.Feed("\x1b[?1000h\x1b[?1006h");
  EXPECT_TRUE(terminal.mouse_reporting());
  terminal.MouseMove(2, 9, VTERM_MOD_NONE);
  terminal.MouseButton(1, true, VTERM_MOD_NONE);
  terminal.MouseButton(1, false, VTERM_MOD_NONE);
  EXPECT_EQ(terminal.TakeOutput(), "\x1b[<0;10;3M\x1b[<0;10;3m");
  terminal.Feed("\x1b[?1000l");
  EXPECT_FALSE(terminal.mouse_reporting());
}

}  // namespace
}  // namespace pc::command
