/*
 * Feeds scan codes to an emulated PC and checks what the interrupt 16h keyboard functions give
 * back, both through the bios:: helpers and through raw registers. A key is a make code followed
 * by the same code with bit 7 set for the release, and comes back as scan code in the high byte,
 * ASCII in the low. The last tests send function numbers the BIOS does not know to a hook, to a
 * configured handler, and to nothing.
 */
#include <vector>

#include "platform/bios/tests/bios_test_fixture.h"

namespace pc {
namespace {

using BiosKeyboardService = BiosTest;

TEST_F(BiosKeyboardService, ReadWaitsUntilAKeyArrives) {
  int waits = 0;
  // The read must block and keep waiting: two waits pass with nothing queued, and the third
  // delivers 2Dh and its release ADh, which end the read as 2D78h, the x key.
  front_end.OnInputWait([&](uint64_t) {
    if (++waits == 3) {
      front_end.Queue(InputEvent::Scan(0x2D));
      front_end.Queue(InputEvent::Scan(0xAD));
    }
  });
  EXPECT_EQ(bios::ReadKey(machine), 0x2D78);
  EXPECT_EQ(waits, 3);
}

TEST_F(BiosKeyboardService, PeekLeavesTheKeyAndReportsNoKeyWithZeroFlag) {
  Registers regs;
  // AH holds the function number, so 0100h is the peek; its answer lies in the zero flag, and AX
  // holds a key only when that flag is clear.
  regs.ax = 0x0100;
  machine.Int(0x16, regs);
  EXPECT_TRUE(regs.zero());

  Type({0x1E, 0x9E});
  regs.ax = 0x0100;
  machine.Int(0x16, regs);
  EXPECT_FALSE(regs.zero());
  EXPECT_EQ(regs.ax, 0x1E61);
  EXPECT_EQ(bios::PeekKey(machine), 0x1E61) << "peeking twice sees the same key";
  EXPECT_EQ(bios::ReadKey(machine), 0x1E61);
  EXPECT_EQ(bios::PeekKey(machine), std::nullopt);
}

TEST_F(BiosKeyboardService, PollingWithoutKeysLetsTimePass) {
  // Each empty poll gives the host a chance to sleep; headless, the clock runs on meanwhile for a
  // program that times something as it polls (here it reads the tick count each time).
  for (int i = 0; i < 5; ++i) {
    uint64_t before = front_end.Now();
    uint32_t ticks = bios::TickCount(machine);
    EXPECT_EQ(bios::PeekKey(machine), std::nullopt);
    EXPECT_GT(front_end.Now(), before);
    // The count rises by exactly one because the empty peek ends at the next timer tick.
    EXPECT_EQ(bios::TickCount(machine), ticks + 1);
  }
  Type({0x1E, 0x9E});
  uint64_t before = front_end.Now();
  EXPECT_EQ(bios::PeekKey(machine), 0x1E61);
  EXPECT_EQ(front_end.Now(), before) << "a waiting key is reported at once";
}

TEST_F(BiosKeyboardService, ClassicFunctionsPassOverKeysOnlyTheEnhancedOnesKnow) {
  Type({0x57, 0xD7, 0x4C, 0xCC, 0x1E, 0x9E});  // F11, keypad 5 without Num Lock, a
  EXPECT_EQ(bios::ReadExtendedKey(machine), 0x8500);
  EXPECT_EQ(bios::ReadExtendedKey(machine), 0x4C00);
  EXPECT_EQ(bios::ReadExtendedKey(machine), 0x1E61);

  Type({0x57, 0xD7, 0x4C, 0xCC, 0x1E, 0x9E});
  // The classic peek has to discard F11 and keypad 5 to reach the a, so it changes the buffer
  // although it takes no key.
  EXPECT_EQ(bios::PeekKey(machine), 0x1E61);
  EXPECT_EQ(bios::ReadKey(machine), 0x1E61);
  EXPECT_EQ(bios::PeekExtendedKey(machine), std::nullopt) << "the skipped keys are gone";
}

TEST_F(BiosKeyboardService, ShiftFlagsFunctionReturnsTheDataAreaByte) {
  // Left Shift (2Ah) and Alt (38h) are never released and count as held; Caps Lock is pressed and
  // released, and its toggle stays on.
  Type({0x2A, 0x38, 0x3A, 0xBA});
  EXPECT_EQ(bios::ShiftFlags(machine), bda::kShiftLeft | bda::kShiftAlt | bda::kShiftCapsLock);
  machine.memory().Write8(bda::At(bda::kShiftFlags), 0x20);
  EXPECT_EQ(bios::ShiftFlags(machine), 0x20);
}

TEST_F(BiosKeyboardService, StoreKeyFillsTheBufferUntilFull) {
  for (int i = 0; i < 15; ++i)
    EXPECT_TRUE(bios::StoreKey(machine, static_cast<uint16_t>(0x3B00 + i)));
  EXPECT_FALSE(bios::StoreKey(machine, 0x1C0D));
  for (int i = 0; i < 15; ++i) EXPECT_EQ(bios::ReadKey(machine), 0x3B00 + i);
  EXPECT_TRUE(bios::StoreKey(machine, 0x1C0D)) << "the buffer wraps around";
  EXPECT_EQ(bios::ReadKey(machine), 0x1C0D);
}

TEST_F(BiosKeyboardService, HookOnVector16SeesEveryCallFirst) {
  // Take the old vector before hooking; read afterwards it would be the hook itself, and passing
  // calls on would recurse.
  FarPtr bios_service = machine.GetVector(0x16);
  Hook(0x16, [&](Registers& regs) {
    if (regs.ax == 0x6900) {
      regs.ax = 0x5345;
      return;
    }
    machine.Call(bios_service, regs);
  });
  Registers regs;
  regs.ax = 0x6900;
  machine.Int(0x16, regs);
  EXPECT_EQ(regs.ax, 0x5345);
  Type({0x01, 0x81});
  EXPECT_EQ(bios::ReadKey(machine), 0x011B);
}

// Functions the BIOS does not implement go to the configured handler (a parent PC); its own
// functions never do, even when such a handler is set.
class KeyboardServiceWithOtherFunctions : public BiosTest {
 protected:
  // Static because it runs before the base class exists. The vector is constructed after the base
  // and destroyed before it, so the handler must not be called during either.
  static BiosConfig WithHandler(std::vector<uint16_t>& asked) {
    BiosConfig config;
    config.other_keyboard_functions = [&asked](Registers& regs) {
      asked.push_back(regs.ax);
      if (regs.ax == 0x6900) regs.ax = 0x5345;
    };
    return config;
  }
  KeyboardServiceWithOtherFunctions() : BiosTest(WithHandler(asked)) {}

  std::vector<uint16_t> asked;
};

TEST_F(KeyboardServiceWithOtherFunctions, UnknownFunctionIsAnsweredByTheHandlerKnownOnesNever) {
  Registers query;
  query.ax = 0x6900;
  machine.Int(0x16, query);
  EXPECT_EQ(query.ax, 0x5345);
  for (uint16_t known : {0x0100, 0x0200, 0x0500, 0x1100, 0x1200}) {
    Registers regs;
    regs.ax = known;
    // Function 05h takes the key to store from CX.
    regs.cx = 0x1E61;
    machine.Int(0x16, regs);
  }
  EXPECT_EQ(asked, (std::vector<uint16_t>{0x6900}));
}

TEST_F(BiosKeyboardService, UnknownFunctionWithoutHandlerChangesNothing) {
  Registers regs;
  regs.ax = 0x6900;
  regs.bx = 0x1234;
  machine.Int(0x16, regs);
  EXPECT_EQ(regs.ax, 0x6900);
  EXPECT_EQ(regs.bx, 0x1234);
}

}  // namespace
}  // namespace pc
