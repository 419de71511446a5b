/*
 * Feeds scan codes to the machine and checks what int 09h makes of them: key words in the buffer,
 * shift flags, and effects such as Ctrl-Break, the beep and print screen. A table of single keys
 * runs through one parameterized test that compares the classic and enhanced views of the same
 * stored word. The other tests type sequences and then look at the data area, the hooked vectors
 * or the LPT1 sink. A release is the press code plus 80h, and E0h goes before the codes of grey
 * keys.
 */
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "platform/bios/tests/bios_test_fixture.h"

namespace pc {
namespace {

// One key press with its expected results. A key word has the scan code in the high byte and the
// character in the low one: 1E61h is scan 1Eh with 'a'. The codes include the releases, so
// shift_flags holds just what outlasts them, the toggles: 40h Caps Lock, 20h Num Lock, 80h Insert.
struct KeyCase {
  const char* name;
  std::vector<uint8_t> scan_codes;
  uint16_t enhanced_word;  // as int 16h 10h returns it
  uint16_t classic_word;   // as int 16h 00h returns it
  uint8_t shift_flags;     // 0040:0017 afterwards
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of the bytes of the struct.
void PrintTo(const KeyCase& key_case, std::ostream* out) { *out << key_case.name; }

// Each row must leave exactly one key in the buffer, since the test expects it empty after one
// read. The two words differ where ClassicKey translates: 48E0h loses its E0h and becomes 4800h,
// E00Dh becomes 1C0Dh, E02Fh becomes 352Fh. Digits typed with Alt held build a decimal character
// code with scan 0: 6 and 5 give 65 = 41h, and 2, 2, 5 give 225 = E1h.
const KeyCase kKeyCases[] = {
    {"letter", {0x1E, 0x9E}, 0x1E61, 0x1E61, 0x00},
    {"shifted letter", {0x2A, 0x1E, 0x9E, 0xAA}, 0x1E41, 0x1E41, 0x00},
    {"caps lock letter", {0x3A, 0xBA, 0x1E, 0x9E}, 0x1E41, 0x1E41, 0x40},
    {"caps lock shifted letter", {0x3A, 0xBA, 0x2A, 0x1E, 0x9E, 0xAA}, 0x1E61, 0x1E61, 0x40},
    {"caps lock digit", {0x3A, 0xBA, 0x02, 0x82}, 0x0231, 0x0231, 0x40},
    {"right shift digit", {0x36, 0x02, 0x82, 0xB6}, 0x0221, 0x0221, 0x00},
    {"ctrl-c", {0x1D, 0x2E, 0xAE, 0x9D}, 0x2E03, 0x2E03, 0x00},
    {"right ctrl-c", {0xE0, 0x1D, 0x2E, 0xAE, 0xE0, 0x9D}, 0x2E03, 0x2E03, 0x00},
    {"alt-n", {0x38, 0x31, 0xB1, 0xB8}, 0x3100, 0x3100, 0x00},
    {"right alt-x", {0xE0, 0x38, 0x2D, 0xAD, 0xE0, 0xB8}, 0x2D00, 0x2D00, 0x00},
    {"escape", {0x01, 0x81}, 0x011B, 0x011B, 0x00},
    {"enter", {0x1C, 0x9C}, 0x1C0D, 0x1C0D, 0x00},
    {"backspace", {0x0E, 0x8E}, 0x0E08, 0x0E08, 0x00},
    {"tab", {0x0F, 0x8F}, 0x0F09, 0x0F09, 0x00},
    {"shift-tab", {0x2A, 0x0F, 0x8F, 0xAA}, 0x0F00, 0x0F00, 0x00},
    {"f1", {0x3B, 0xBB}, 0x3B00, 0x3B00, 0x00},
    {"f10", {0x44, 0xC4}, 0x4400, 0x4400, 0x00},
    {"shift-f1", {0x2A, 0x3B, 0xBB, 0xAA}, 0x5400, 0x5400, 0x00},
    {"alt-f10", {0x38, 0x44, 0xC4, 0xB8}, 0x7100, 0x7100, 0x00},
    {"grey up", {0xE0, 0x48, 0xE0, 0xC8}, 0x48E0, 0x4800, 0x00},
    {"grey up inside fake shifts",
     {0xE0, 0x2A, 0xE0, 0x48, 0xE0, 0xC8, 0xE0, 0xAA},
     0x48E0,
     0x4800,
     0x00},
    {"grey pgdn", {0xE0, 0x51, 0xE0, 0xD1}, 0x51E0, 0x5100, 0x00},
    {"ctrl grey home", {0x1D, 0xE0, 0x47, 0xE0, 0xC7, 0x9D}, 0x77E0, 0x7700, 0x00},
    {"ctrl grey end", {0x1D, 0xE0, 0x4F, 0xE0, 0xCF, 0x9D}, 0x75E0, 0x7500, 0x00},
    {"ctrl grey pgup", {0x1D, 0xE0, 0x49, 0xE0, 0xC9, 0x9D}, 0x84E0, 0x8400, 0x00},
    {"ctrl keypad pgdn", {0x1D, 0x51, 0xD1, 0x9D}, 0x7600, 0x7600, 0x00},
    {"ctrl grey left", {0x1D, 0xE0, 0x4B, 0xE0, 0xCB, 0x9D}, 0x73E0, 0x7300, 0x00},
    {"keypad up without num lock", {0x48, 0xC8}, 0x4800, 0x4800, 0x00},
    {"keypad 8 with num lock", {0x45, 0xC5, 0x48, 0xC8}, 0x4838, 0x4838, 0x20},
    {"shifted keypad 8 with num lock", {0x45, 0xC5, 0x2A, 0x48, 0xC8, 0xAA}, 0x4800, 0x4800, 0x20},
    {"shifted keypad 7 without num lock", {0x2A, 0x47, 0xC7, 0xAA}, 0x4737, 0x4737, 0x00},
    {"grey up ignores num lock", {0x45, 0xC5, 0xE0, 0x48, 0xE0, 0xC8}, 0x48E0, 0x4800, 0x20},
    {"grey insert toggles insert", {0xE0, 0x52, 0xE0, 0xD2}, 0x52E0, 0x5200, 0x80},
    {"keypad 0 with num lock keeps insert", {0x45, 0xC5, 0x52, 0xD2}, 0x5230, 0x5230, 0x20},
    {"grey delete", {0xE0, 0x53, 0xE0, 0xD3}, 0x53E0, 0x5300, 0x00},
    {"keypad enter", {0xE0, 0x1C, 0xE0, 0x9C}, 0xE00D, 0x1C0D, 0x00},
    {"keypad slash", {0xE0, 0x35, 0xE0, 0xB5}, 0xE02F, 0x352F, 0x00},
    {"alt keypad 6 5 composes A", {0x38, 0x4D, 0xCD, 0x4C, 0xCC, 0xB8}, 0x0041, 0x0041, 0x00},
    {"alt keypad 2 2 5 composes E1h",
     {0x38, 0x50, 0xD0, 0x50, 0xD0, 0x4C, 0xCC, 0xB8},
     0x00E1,
     0x00E1,
     0x00},
    {"ctrl-2 gives nul", {0x1D, 0x03, 0x83, 0x9D}, 0x0300, 0x0300, 0x00},
    {"ctrl-backspace", {0x1D, 0x0E, 0x8E, 0x9D}, 0x0E7F, 0x0E7F, 0x00},
    {"pause sequence passes over",
     {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5, 0x1E, 0x9E},
     0x1E61,
     0x1E61,
     0x00},
};

class BiosKeyTranslation : public BiosTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(BiosKeyTranslation, GivesKeyWordAndShiftFlags) {
  const KeyCase& key_case = GetParam();
  // Queued here because Type takes an initializer list, which a vector does not convert to.
  for (uint8_t code : key_case.scan_codes) front_end.Queue(InputEvent::Scan(code));
  LetMachineTakeInput();
  EXPECT_EQ(Bda8(bda::kShiftFlags), key_case.shift_flags);
  ASSERT_TRUE(bios::PeekExtendedKey(machine).has_value()) << "no key stored";
  // Peeking leaves the key in place, so the classic view has to be checked before the read below
  // removes it.
  EXPECT_EQ(bios::PeekKey(machine), key_case.classic_word);
  EXPECT_EQ(bios::ReadExtendedKey(machine), key_case.enhanced_word);
  EXPECT_EQ(bios::PeekExtendedKey(machine), std::nullopt) << "one key only";
}

INSTANTIATE_TEST_SUITE_P(UsLayout, BiosKeyTranslation, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             // Test names cannot hold spaces or hyphens, so "ctrl-c" becomes
                             // ctrl_c. Names must still differ after this. The cast is needed
                             // because isalnum is undefined for negative values.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

using BiosKeyboardHandler = BiosTest;

TEST_F(BiosKeyboardHandler, ShiftFlagsFollowHeldKeys) {
  Type({0x2A});
  EXPECT_EQ(Bda8(bda::kShiftFlags), bda::kShiftLeft);
  Type({0x36, 0x1D});
  EXPECT_EQ(Bda8(bda::kShiftFlags), bda::kShiftLeft | bda::kShiftRight | bda::kShiftCtrl);
  EXPECT_EQ(Bda8(bda::kShiftFlags2), bda::kHeldLeftCtrl);
  Type({0xE0, 0x38});
  EXPECT_EQ(Bda8(bda::kShiftFlags) & bda::kShiftAlt, bda::kShiftAlt);
  EXPECT_EQ(Bda8(bda::kShiftFlags2) & bda::kHeldLeftAlt, 0) << "right Alt is not the left one";
  // Presses the right Ctrl, then releases the left one (9Dh without E0h). The shared Ctrl bit has
  // to stay set until both are up.
  Type({0xE0, 0x1D, 0x9D});
  EXPECT_EQ(Bda8(bda::kShiftFlags) & bda::kShiftCtrl, bda::kShiftCtrl) << "right Ctrl still down";
  Type({0xE0, 0x9D, 0xE0, 0xB8, 0xAA, 0xB6});
  EXPECT_EQ(Bda8(bda::kShiftFlags), 0);
  EXPECT_EQ(Bda8(bda::kShiftFlags2), 0);
  EXPECT_EQ(bios::ShiftFlags(machine), 0);
  EXPECT_EQ(bios::PeekExtendedKey(machine), std::nullopt) << "shift keys store nothing";
}

TEST_F(BiosKeyboardHandler, LockTogglesOncePerPressDespiteRepeats) {
  Type({0x3A, 0x3A, 0x3A, 0xBA});
  EXPECT_EQ(Bda8(bda::kShiftFlags), bda::kShiftCapsLock);
  Type({0x45, 0xC5, 0x46, 0xC6});
  EXPECT_EQ(Bda8(bda::kShiftFlags),
            bda::kShiftCapsLock | bda::kShiftNumLock | bda::kShiftScrollLock);
  Type({0x3A, 0xBA, 0x45, 0xC5, 0x46, 0xC6});
  EXPECT_EQ(Bda8(bda::kShiftFlags), 0);
}

TEST_F(BiosKeyboardHandler, CtrlBreakEmptiesBufferStoresZeroAndIssuesInt1B) {
  int breaks = 0;
  Hook(0x1B, [&](Registers&) { ++breaks; });
  // Two ordinary keys go in first, so that the emptying of the buffer can be seen.
  Type({0x1E, 0x9E, 0x30, 0xB0});
  Type({0x1D, 0xE0, 0x46, 0xE0, 0xC6, 0x9D});
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(Bda8(bda::kBreakFlag) & 0x80, 0x80);
  // The break's word has scan 0, which ClassicKey passes unchanged, so function 00h returns it and
  // does not skip it.
  EXPECT_EQ(bios::ReadKey(machine), 0x0000);
  EXPECT_EQ(bios::PeekKey(machine), std::nullopt) << "the keys typed before the break are gone";
  // Code 46h without the prefix is Scroll Lock; here it must not toggle the lock.
  EXPECT_EQ(Bda8(bda::kShiftFlags) & bda::kShiftScrollLock, 0);
}

TEST_F(BiosKeyboardHandler, FullBufferBeepsAndDropsTheKey) {
  // 16 words hold 15 keys: head == tail means empty.
  for (int i = 0; i < 15; ++i) Type({0x1E, 0x9E});
  EXPECT_TRUE(front_end.tones().empty());
  // After 15 keys the tail is 30 bytes past the start. The next step, 32, reaches the end and
  // wraps to the start, where the head still is; StoreKey refuses a key in that state.
  Type({0x30, 0xB0});
  ASSERT_FALSE(front_end.tones().empty());
  EXPECT_GT(front_end.tones().front().hertz, 0u);
  EXPECT_EQ(front_end.tones().back().hertz, 0u) << "the beep ends";
  for (int i = 0; i < 15; ++i) EXPECT_EQ(bios::ReadKey(machine), 0x1E61);
  EXPECT_EQ(bios::PeekKey(machine), std::nullopt);
}

TEST_F(BiosKeyboardHandler, KeysLandInTheDataAreaBuffer) {
  Type({0x1E, 0x9E, 0x30, 0xB0});
  EXPECT_EQ(Bda16(bda::kKeyBufferHead), bda::kKeyBuffer);
  // Two keys of two bytes each move the tail by 4, while the head stays because nothing has been
  // read.
  EXPECT_EQ(Bda16(bda::kKeyBufferTail), bda::kKeyBuffer + 4);
  EXPECT_EQ(Bda16(bda::kKeyBuffer), 0x1E61);
  EXPECT_EQ(Bda16(bda::kKeyBuffer + 2), 0x3062);
}

TEST_F(BiosKeyboardHandler, EndsInterruptSoTheNextKeyComes) {
  Type({0x1E, 0x9E});
  // 0Bh makes the interrupt controller return its in-service register on the next read. A bit left
  // set there would hold back further keyboard interrupts. The 0Ah below selects the request
  // register again.
  machine.Out(0x20, 0x0B);
  EXPECT_EQ(machine.In(0x20), 0) << "nothing left in service";
  machine.Out(0x20, 0x0A);
}

TEST_F(BiosKeyboardHandler, HookOnVector09SeesScanCodesAndChains) {
  FarPtr bios_handler = machine.GetVector(0x09);
  std::vector<uint8_t> seen;
  Hook(0x09, [&](Registers& regs) {
    // Reading port 60h here must not use up the code: the BIOS handler reads it again, and the key
    // word at the end shows that it could.
    seen.push_back(machine.In(0x60));
    machine.Call(bios_handler, regs);
  });
  Type({0x38, 0x31, 0xB1, 0xB8});
  EXPECT_EQ(seen, (std::vector<uint8_t>{0x38, 0x31, 0xB1, 0xB8}));
  EXPECT_EQ(bios::ReadKey(machine), 0x3100);
}

TEST_F(BiosKeyboardHandler, PrintScreenKeyPrintsTheScreenOnLpt1) {
  // A text cell is two bytes, character then attribute, so the second character goes to offset 2.
  machine.memory().Write8({0xB800, 0}, 'H');
  machine.memory().Write8({0xB800, 2}, 'i');
  std::vector<uint8_t> status_while_printing;
  FarPtr printer = machine.GetVector(0x17);
  Hook(0x17, [&](Registers& regs) {
    status_while_printing.push_back(machine.memory().Read8(bda::kPrintScreenStatus));
    machine.Call(printer, regs);
  });
  // Print Screen sends E0h 37h wrapped in a fake left shift, E0h 2Ah before and E0h AAh after.
  Type({0xE0, 0x2A, 0xE0, 0x37, 0xE0, 0xB7, 0xE0, 0xAA});
  std::string printed = lpt1->text();
  // A leading CR LF, then 25 rows of 80 characters, each with its own CR LF: 2 + 25 * 82 = 2052
  // bytes.
  ASSERT_EQ(printed.size(), 2u + 25u * 82u);
  EXPECT_EQ(printed.substr(0, 6), "\r\nHi  ");
  EXPECT_EQ(printed.substr(2 + 80, 2), "\r\n");
  EXPECT_EQ(status_while_printing.front(), 1);
  EXPECT_EQ(machine.memory().Read8(bda::kPrintScreenStatus), 0);
  EXPECT_EQ(bios::PeekExtendedKey(machine), std::nullopt);
}

}  // namespace
}  // namespace pc
