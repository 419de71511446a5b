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

// With only the BIOS on the timer the machine counts ticks instead of waking for each: the count
// is right after any stretch of time, however long, and past midnight.
TEST_F(BiosTimer, TheCountFollowsTheClockAcrossALongIdle) {
  struct Case {
    uint32_t count_before;
    uint64_t idle_micros;
  };
  for (Case c : {Case{1000, 600'000'000}, Case{bda::kTicksPerDay - 2, 10 * Machine::kTickMicros}}) {
    bios::SetTickCount(machine, c.count_before);
    const uint64_t start = front_end.Now();
    front_end.AdvanceTo(start + c.idle_micros);
    machine.In(0x61);
    const uint64_t passed =
        (start + c.idle_micros) / Machine::kTickMicros - start / Machine::kTickMicros;
    bios::TickReading reading = bios::ReadTicks(machine);
    EXPECT_EQ(reading.ticks, (c.count_before + passed) % bda::kTicksPerDay) << c.count_before;
    EXPECT_EQ(reading.passed_midnight, c.count_before + passed >= bda::kTicksPerDay)
        << c.count_before;
  }
}

TEST_F(BiosTimer, HaltEndsWithEachTickThatIsOnlyCounted) {
  uint32_t before = bios::TickCount(machine);
  WaitTicks(machine, 3);
  EXPECT_EQ(bios::TickCount(machine), before + 3);
}

// A wait for input wakes for a tick only when something takes the tick: a hook on the timer, a
// program that looked at the time since its last wait, a printer whose job ends by time.
TEST_F(BiosTimer, AWaitForInputWakesForTheTickOnlyWhenSomethingTakesIt) {
  machine.WaitForInput();  // after whatever looked at the time before
  const uint64_t start = front_end.Now();
  machine.WaitForInput();
  machine.WaitForInput();
  EXPECT_EQ(front_end.Now(), start) << "no wake-up: the headless clock stands";
  Registers video;
  video.set_ah(0x0F);
  machine.Int(0x10, video);  // other work: the next poll may only be a look for a key
  machine.WaitForInput();
  EXPECT_GT(front_end.Now(), start) << "a first poll after other work ends at the next tick";

  uint32_t count = bios::TickCount(machine);
  machine.WaitForInput();
  EXPECT_EQ(bios::TickCount(machine), count + 1)
      << "a poll after a look at the time sees the next tick";
  machine.WaitForInput();  // the look just now
  const uint64_t after_tick = front_end.Now();
  machine.WaitForInput();
  EXPECT_EQ(front_end.Now(), after_tick);

  int user_ticks = 0;
  FarPtr hook = Hook(0x1C, [&](Registers&) { ++user_ticks; });
  machine.WaitForInput();
  machine.WaitForInput();
  EXPECT_EQ(user_ticks, 2) << "a hook on the user tick gets every tick";
  machine.SetVector(0x1C, rom::kDefaultIret);
  machine.Uninstall(hook);
}

// A hook on the timer gets every tick while input is recent or a mouse button is held; long after
// the last input a PC that only polls sleeps until input, the count catches up from the clock and
// the hook gets the last tick slept through.
TEST_F(BiosTimer, AHookedTimerSleepsLongAfterInputAndTheCountStaysRight) {
  int user_ticks = 0;
  Hook(0x1C, [&](Registers&) { ++user_ticks; });
  Type({0x1E, 0x9E});
  for (int i = 0; i < 10; ++i) machine.WaitForInput();
  EXPECT_EQ(user_ticks, 10) << "just after a key, every tick";

  for (int i = 0; i < 60; ++i) machine.WaitForInput();  // more than two seconds of ticks
  const int ticks_awake = user_ticks;
  const uint64_t asleep_at = front_end.Now();
  machine.WaitForInput();
  machine.WaitForInput();
  EXPECT_EQ(front_end.Now(), asleep_at) << "long after the last input: no wake-up";

  const uint32_t count = machine.memory().Read32(bda::At(bda::kTickCount));
  front_end.AdvanceTo(asleep_at + 100 * Machine::kTickMicros);
  machine.WaitForInput();
  const uint64_t passed = front_end.Now() / Machine::kTickMicros - asleep_at / Machine::kTickMicros;
  EXPECT_EQ(machine.memory().Read32(bda::At(bda::kTickCount)), count + passed);
  EXPECT_EQ(user_ticks, ticks_awake + 1);

  MoveMouse({3, 3}, 1);  // the left button goes down and stays down
  for (int i = 0; i < 80; ++i) machine.WaitForInput();
  EXPECT_GE(user_ticks, ticks_awake + 80) << "a held button keeps the ticks coming";
  machine.SetVector(0x1C, rom::kDefaultIret);
}

TEST_F(BiosTimer, APrinterWithAJobToEndKeepsTheTicksComing) {
  struct EndingSink : MemoryPrinterSink {
    bool NeedsIdle() const override { return job_open; }
    void Idle(uint64_t) override { ++idles; }
    bool job_open = true;
    int idles = 0;
  };
  auto sink = std::make_shared<EndingSink>();
  HeadlessFrontEnd clock;
  Machine pc(clock);
  Bios with_sink(pc, BiosConfig{.printers = {sink, nullptr, nullptr}});
  for (int i = 0; i < 40; ++i) pc.WaitForInput();
  EXPECT_GE(sink->idles, 2) << "about once a second of waiting";
  sink->job_open = false;
  pc.WaitForInput();
  const uint64_t at = clock.Now();
  pc.WaitForInput();
  EXPECT_EQ(clock.Now(), at);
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
