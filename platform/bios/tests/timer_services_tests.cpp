#include "platform/bios/tests/bios_test_fixture.h"

namespace pc {
namespace {

using BiosTimer = BiosTest;

// Lets `ticks` timer interrupts happen.
void WaitTicks(Machine& machine, int ticks) {
  for (int i = 0; i < ticks; ++i) machine.Halt();
}

TEST_F(BiosTimer, TickCountStartsAtTheTimeOfDay) {
  // The headless clock starts at 10:00:00.
  EXPECT_EQ(bios::TickCount(machine), uint64_t{36000} * 1193182 / 65536);
}

// A clock set in an earlier run (an offset of 2 h 30 min) is the time of day the tick count shows.
class BiosTimerWithSavedClock : public BiosTest {
 protected:
  BiosTimerWithSavedClock() : BiosTest({}, MachineConfig{.clock_offset = 9000}) {}
};

TEST_F(BiosTimerWithSavedClock, TickCountStartsAtThePcsTimeOfDay) {
  EXPECT_EQ(bios::TickCount(machine), uint64_t{36000 + 9000} * 1193182 / 65536);
}

TEST_F(BiosTimer, EachTickCountsAndCallsTheUserTickVector) {
  int user_ticks = 0;
  Hook(0x1C, [&](Registers&) { ++user_ticks; });
  uint32_t before = machine.memory().Read32(bda::At(bda::kTickCount));
  WaitTicks(machine, 10);
  EXPECT_EQ(machine.memory().Read32(bda::At(bda::kTickCount)), before + 10);
  EXPECT_EQ(user_ticks, 10);
  machine.Out(0x20, 0x0B);
  EXPECT_EQ(machine.In(0x20), 0) << "each tick ends its interrupt";
  machine.Out(0x20, 0x0A);
}

TEST_F(BiosTimer, CountRollsOverAtMidnightAndTheFlagClearsOnRead) {
  bios::SetTickCount(machine, bda::kTicksPerDay - 1);
  WaitTicks(machine, 1);
  bios::TickReading first = bios::ReadTicks(machine);
  EXPECT_EQ(first.ticks, 0u);
  EXPECT_TRUE(first.passed_midnight);
  EXPECT_FALSE(bios::ReadTicks(machine).passed_midnight);
}

TEST_F(BiosTimer, RealTimeClockGivesTimeAndDateInBcd) {
  front_end.AdvanceTo(uint64_t{3723} * 1000000);  // 1 h 2 min 3 s later: 11:02:03
  Registers regs;
  regs.ax = 0x0200;
  machine.Int(0x1A, regs);
  EXPECT_FALSE(regs.carry());
  EXPECT_EQ(regs.cx, 0x1102);
  EXPECT_EQ(regs.dh(), 0x03);

  regs.ax = 0x0400;
  machine.Int(0x1A, regs);
  EXPECT_EQ(regs.cx, 0x1992);
  EXPECT_EQ(regs.dx, 0x0212);
}

TEST_F(BiosTimer, SettingTheRealTimeClockMovesThePcClockOnly) {
  Registers regs;
  regs.ax = 0x0300;
  regs.cx = 0x2359;
  regs.dx = 0x5800;
  machine.Int(0x1A, regs);
  EXPECT_FALSE(regs.carry());
  EXPECT_EQ(machine.clock_offset(), (23 * 3600 + 59 * 60 + 58) - 36000);

  regs.ax = 0x0500;
  regs.cx = 0x2000;
  regs.dx = 0x0101;
  machine.Int(0x1A, regs);
  regs.ax = 0x0400;
  machine.Int(0x1A, regs);
  EXPECT_EQ(regs.cx, 0x2000);
  EXPECT_EQ(regs.dx, 0x0101);

  int64_t offset = machine.clock_offset();
  regs.ax = 0x0300;
  regs.cx = 0x2561;  // not a time
  machine.Int(0x1A, regs);
  EXPECT_TRUE(regs.carry());
  EXPECT_EQ(machine.clock_offset(), offset);
}

}  // namespace
}  // namespace pc
