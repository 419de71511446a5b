/*
 * Drives a Machine against a headless front end whose clock and input the tests control. Nothing
 * is delivered by itself: a test advances the time or queues keys, then makes a port access,
 * service call or wait to give the machine its boundary. That is why port 61h is read and the
 * value ignored. Hooked handlers record what they see in locals of the test, which it then
 * compares.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/frontend/headless/headless_front_end.h"
#include "platform/machine/machine.h"

namespace pc {
namespace {

constexpr FarPtr kRom{0xF000, 0x1000};

class MachineTest : public ::testing::Test {
 protected:
  // Declared before the machine, which keeps a reference to it, so it is built first and destroyed
  // last.
  HeadlessFrontEnd front_end;
  Machine machine{front_end};

  // A handler at a fresh ROM address, pointed to by `vector`.
  void Hook(uint8_t vector, Handler handler) {
    // Four bytes apart, so hooks of different vectors never replace each other: 08h lands at
    // F000:1020, 21h at F000:1084.
    FarPtr at{kRom.segment, static_cast<uint16_t>(kRom.offset + vector * 4)};
    machine.Install(at, std::move(handler));
    machine.SetVector(vector, at);
  }
  // The non-specific end-of-interrupt command; until it is sent, the line stays in service and
  // holds off its equals and lower priorities.
  void Eoi() { machine.Out(0x20, 0x20); }
};

TEST_F(MachineTest, HookChainsToTheSavedVector) {
  std::vector<std::string> seen;
  Hook(0x21, [&](Registers& r) {
    seen.push_back("dos " + std::to_string(r.ah()));
    r.ax = 0x1234;
  });
  // Saved before the vector is redirected; read afterwards it would be the hook's own address, and
  // the chain would call itself endlessly.
  FarPtr previous = machine.GetVector(0x21);
  machine.Install({0x2000, 0x0100}, [&](Registers& r) {
    seen.push_back("hook " + std::to_string(r.ah()));
    machine.Call(previous, r);
  });
  machine.SetVector(0x21, {0x2000, 0x0100});

  Registers regs;
  regs.set_ah(0x30);
  machine.Int(0x21, regs);
  EXPECT_EQ(seen, (std::vector<std::string>{"hook 48", "dos 48"}));
  EXPECT_EQ(regs.ax, 0x1234);
}

TEST_F(MachineTest, VectorWithoutCodeIsAFault) {
  machine.SetVector(0x60, {0x1234, 0x5678});
  Registers regs;
  EXPECT_THROW(machine.Int(0x60, regs), MachineFault);
}

TEST_F(MachineTest, TimerTicksAreTakenAtBoundariesOnlyWithInterruptsEnabled) {
  int ticks = 0;
  Hook(0x08, [&](Registers&) {
    ++ticks;
    Eoi();
  });
  // One microsecond past the first tick, so exactly one is due.
  front_end.AdvanceTo(Machine::kTickMicros + 1);
  machine.Cli();
  machine.In(0x61);
  EXPECT_EQ(ticks, 0) << "a tick with interrupts disabled waits";
  // Sti must deliver the waiting tick itself: the count is checked before any other port access.
  machine.Sti();
  EXPECT_EQ(ticks, 1);
  machine.In(0x61);
  EXPECT_EQ(ticks, 1) << "one tick per 55 ms";
}

TEST_F(MachineTest, InServiceRequestHoldsOffEqualAndLowerPriority) {
  std::vector<std::string> order;
  bool acknowledge = false;
  Hook(0x08, [&](Registers&) {
    order.push_back("timer");
    // With the interrupt flag set again, only the controller's in-service state can hold the key
    // back.
    machine.Sti();
    machine.In(0x61);  // a keystroke is waiting: not taken while the timer is in service
    order.push_back("timer done");
    if (acknowledge) Eoi();
  });
  Hook(0x09, [&](Registers&) {
    order.push_back("key " + std::to_string(machine.In(0x60)));
    Eoi();
  });
  front_end.Queue(InputEvent::Scan(0x1E));
  front_end.AdvanceTo(Machine::kTickMicros + 2000);
  machine.In(0x61);
  EXPECT_EQ(order, (std::vector<std::string>{"timer", "timer done"}));
  // Command 0Bh makes the next read of port 20h return the in-service register, where bit 0 is the
  // timer.
  machine.Out(0x20, 0x0B);
  EXPECT_EQ(machine.In(0x20), 0x01) << "IRQ0 still in service";
  // The handler left the timer in service because acknowledge is false. This write ends that, and
  // the key (1Eh = 30) arrives within the same call.
  Eoi();
  EXPECT_EQ(order.back(), "key 30");
  machine.Out(0x20, 0x0B);
  EXPECT_EQ(machine.In(0x20), 0x00);
}

TEST_F(MachineTest, SpeakerSoundsWhileGateAndDataBitsAreSet) {
  // B6h selects channel 2 in mode 3, the square wave. The divisor 1193 = 04A9h then goes in low
  // byte first: A9h, 04h.
  machine.Out(0x43, 0xB6);
  machine.Out(0x42, 1193182 / 1000 & 0xFF);
  machine.Out(0x42, (1193182 / 1000) >> 8);
  machine.Out(0x61, 0x03);
  front_end.AdvanceTo(50000);
  machine.Out(0x61, 0x00);
  // Loading the divisor reports nothing while the gate is shut, so only opening and closing it
  // count.
  ASSERT_EQ(front_end.tones().size(), 2u);
  EXPECT_EQ(front_end.tones()[0].hertz, 1000u);
  EXPECT_EQ(front_end.tones()[1], (ToneEvent{50000, 0}));
}

TEST_F(MachineTest, RetraceBitChangesBetweenReads) {
  uint8_t first = machine.In(0x3DA) & 1;
  uint8_t second = machine.In(0x3DA) & 1;
  EXPECT_NE(first, second);
}

TEST_F(MachineTest, HaltSleepsUntilTheNextTick) {
  int ticks = 0;
  Hook(0x08, [&](Registers&) {
    ++ticks;
    Eoi();
  });
  // No AdvanceTo here: the halt has to move the front end's clock to the tick.
  machine.Halt();
  EXPECT_EQ(ticks, 1);
  EXPECT_GE(front_end.Now(), Machine::kTickMicros);
}

TEST_F(MachineTest, DisplayFollowsVideoMemoryAndCursorRegisters) {
  // A cell is two bytes, character then attribute: row 2, column 5 is cell 165, at offset 330.
  machine.memory().Write8(0xB8000 + (2 * 80 + 5) * 2, 'X');
  machine.memory().Write8(0xB8000 + (2 * 80 + 5) * 2 + 1, 0x4F);
  uint16_t location = 3 * 80 + 7;
  // Port 3D4h picks a register and 3D5h writes it. Registers 0Eh and 0Fh hold the cursor's cell
  // number, here 247; 0Ah and 0Bh hold its first and last scan lines.
  machine.Out(0x3D4, 0x0E);
  machine.Out(0x3D5, location >> 8);
  machine.Out(0x3D4, 0x0F);
  machine.Out(0x3D5, location & 0xFF);
  machine.Out(0x3D4, 0x0A);
  machine.Out(0x3D5, 6);
  machine.Out(0x3D4, 0x0B);
  machine.Out(0x3D5, 7);
  DisplayView view = machine.Display();
  EXPECT_EQ(view.At(2, 5), (Cell{'X', 0x4F}));
  EXPECT_EQ(view.cursor.row, 3);
  EXPECT_EQ(view.cursor.column, 7);
  EXPECT_TRUE(view.cursor_visible);
  EXPECT_EQ(view.cursor_shape, CursorShape::kUnderline);
  machine.Out(0x3D4, 0x0A);
  // Bit 5 of the cursor start register hides the cursor.
  machine.Out(0x3D5, 0x20);
  EXPECT_FALSE(machine.Display().cursor_visible);
}

// Pictures reach the front end in one place and only when what the monitor shows changed: the
// page's bytes, the cursor, the mode.
TEST(MachineFrames, APictureIsHandedOverOnlyWhenTheScreenChanged) {
  struct CountingFrontEnd : HeadlessFrontEnd {
    void Present(const DisplayView& view) override {
      ++presents;
      last = view;
    }
    // False at first, so the early pictures can come only from waits; set to true later to test
    // handing over at plain boundaries.
    bool FrameDue(uint64_t) override { return frame_due; }
    int presents = 0;
    bool frame_due = false;
    DisplayView last;
  };
  CountingFrontEnd front_end;
  Machine machine(front_end);
  machine.WaitForInput();
  EXPECT_EQ(front_end.presents, 1) << "the first picture";
  machine.WaitForInput();
  machine.In(0x61);
  EXPECT_EQ(front_end.presents, 1) << "nothing changed";

  // Cell 81 is row 1, column 1.
  machine.memory().Write8(0xB8000 + 2 * 81, 'Q');
  machine.WaitForInput();
  EXPECT_EQ(front_end.presents, 2);
  EXPECT_EQ(front_end.last.At(1, 1).character, 'Q');
  machine.Out(0x3D4, 0x0F);
  machine.Out(0x3D5, 9);  // the cursor moves
  machine.WaitForInput();
  EXPECT_EQ(front_end.presents, 3);
  EXPECT_EQ(front_end.last.cursor.column, 9);

  front_end.frame_due = true;  // a frame is due at every boundary while the PC runs
  machine.In(0x61);
  EXPECT_EQ(front_end.presents, 3);
  machine.memory().Write8(0xB8000 + 2 * 82, 'R');
  machine.In(0x61);
  EXPECT_EQ(front_end.presents, 4);
  machine.WaitForInput();
  EXPECT_EQ(front_end.presents, 4) << "the same picture is not handed over twice";
}

TEST_F(MachineTest, ABurstOfKeysWaitsUntilTheProgramAsksForInput) {
  std::vector<uint8_t> latched;
  Hook(0x09, [&](Registers&) {
    latched.push_back(machine.In(0x60));
    Eoi();
  });
  for (int key = 0; key < 40; ++key) {
    // 9Eh is 1Eh with the release bit 80h set, so 40 keys queue 80 codes.
    front_end.Queue(InputEvent::Scan(0x1E));
    front_end.Queue(InputEvent::Scan(0x9E));
  }
  front_end.AdvanceTo(2000);
  for (int call = 0; call < 500; ++call) machine.In(0x61);  // a busy program
  ASSERT_EQ(latched.size(), 24u) << "about eight keys are typed ahead";
  // One wait lets the next 24 codes through, which 500 port reads alone did not. Index 47 is odd,
  // hence a release: the order is kept.
  machine.WaitForInput();
  for (int call = 0; call < 500; ++call) machine.In(0x61);
  ASSERT_EQ(latched.size(), 48u);
  EXPECT_EQ(latched[0], 0x1E);
  EXPECT_EQ(latched[47], 0x9E);
}

}  // namespace
}  // namespace pc
