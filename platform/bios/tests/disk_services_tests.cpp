/*
 * Checks that a disk transfer issues int 13h and does its work inside that interrupt, where a
 * resident program's hook can watch or stop it. Each transfer test hands DiskTransfer a callback
 * that plays the work and returns a DiskOutcome, while a hook on vector 13h records what happens
 * around it. DiskTransfer returns the callback's error code, or nothing when the interrupt ended
 * without running the callback.
 */
#include <vector>

#include "platform/bios/tests/bios_test_fixture.h"

namespace pc {
namespace {

using BiosDisk = BiosTest;

TEST_F(BiosDisk, TransferRunsInsideTheInterruptSoAHookSeesIt) {
  bool in_disk = false;
  std::vector<std::string> seen;
  // Read the vector before Hook replaces it; read afterwards, it would give the hook's own address
  // and the chained call would recurse.
  FarPtr bios_disk = machine.GetVector(0x13);
  Hook(0x13, [&](Registers& regs) {
    // Anything but function 02h is logged as a write, so the comparison at the end also proves one
    // int 13h per transfer.
    seen.push_back(regs.ah() == 0x02 ? "read" : "write");
    in_disk = true;
    machine.Call(bios_disk, regs);
    in_disk = false;
  });
  bool ran_inside = false;
  EXPECT_EQ(bios->DiskTransfer({0, false,
                                [&] {
                                  ran_inside = in_disk;
                                  return DiskOutcome{};
                                }}),
            0);
  EXPECT_TRUE(ran_inside);
  EXPECT_EQ(bios->DiskTransfer({2, true,
                                [] {
                                  return DiskOutcome{2, false};
                                }}),
            2)
      << "a file-system error comes back as it is";
  EXPECT_EQ(seen, (std::vector<std::string>{"read", "write"}));
}

TEST_F(BiosDisk, FailedTransferComesBackAsCarryAndStatus) {
  uint8_t status = 0;
  bool carry = false;
  FarPtr bios_disk = machine.GetVector(0x13);
  Hook(0x13, [&](Registers& regs) {
    machine.Call(bios_disk, regs);
    status = regs.ah();
    carry = regs.carry();
  });
  constexpr uint16_t kGeneralFailure = 31;
  EXPECT_EQ(bios->DiskTransfer({0, false,
                                [] {
                                  return DiskOutcome{kGeneralFailure, true};
                                }}),
            kGeneralFailure);
  EXPECT_TRUE(carry);
  EXPECT_EQ(status, Bios::kDiskSectorNotFound);
  // The same error 31 gives a different BIOS status for a write than for a read, yet the caller
  // still gets 31 back.
  EXPECT_EQ(bios->DiskTransfer({0, true,
                                [] {
                                  return DiskOutcome{kGeneralFailure, true};
                                }}),
            kGeneralFailure);
  EXPECT_EQ(status, Bios::kDiskWriteProtected);
  EXPECT_EQ(Bda8(bda::kDiskStatus), Bios::kDiskWriteProtected);

  Registers regs;
  regs.ax = 0x0100;  // status of the last operation
  machine.Int(0x13, regs);
  EXPECT_EQ(regs.al(), Bios::kDiskWriteProtected);
}

TEST_F(BiosDisk, HookThatEndsTheCallMeansNoTransfer) {
  // The hook reports success without chaining. The empty result keeps this apart from 0, a
  // transfer that ran without error.
  Hook(0x13, [](Registers& regs) { regs.set_carry(false); });
  bool ran = false;
  EXPECT_EQ(bios->DiskTransfer({0, false,
                                [&] {
                                  ran = true;
                                  return DiskOutcome{};
                                }}),
            std::nullopt);
  EXPECT_FALSE(ran);
}

TEST_F(BiosDisk, DirectSectorCallFindsNoDrive) {
  Registers regs;
  regs.ax = 0x0201;
  regs.cx = 0x0001;
  machine.Int(0x13, regs);
  EXPECT_TRUE(regs.carry());
  EXPECT_EQ(regs.ah(), Bios::kDiskTimeOut);

  // regs still has carry set from the failed read, so the check below shows that reset clears it.
  regs.ax = 0x0000;  // reset
  machine.Int(0x13, regs);
  EXPECT_FALSE(regs.carry());
}

class BiosSlowDisk : public BiosTest {
 protected:
  BiosSlowDisk() : BiosTest(Config()) {}
  // Static because it runs to build the base class's argument, before the fixture exists.
  static BiosConfig Config() {
    BiosConfig config;
    config.disk_latency_micros = 200'000;
    return config;
  }
};

TEST_F(BiosSlowDisk, TransferWaitsWithInterruptsEnabled) {
  int ticks_during_transfer = 0;
  bool in_disk = false;
  Hook(0x1C, [&](Registers&) { ticks_during_transfer += in_disk; });
  FarPtr bios_disk = machine.GetVector(0x13);
  Hook(0x13, [&](Registers& regs) {
    in_disk = true;
    machine.Call(bios_disk, regs);
    in_disk = false;
  });
  uint64_t start = front_end.Now();
  uint64_t finished = 0;
  EXPECT_EQ(bios->DiskTransfer({0, false,
                                [&] {
                                  // Taken when the work starts, so the difference from start shows
                                  // that the latency passes before the callback runs.
                                  finished = front_end.Now();
                                  return DiskOutcome{};
                                }}),
            0);
  EXPECT_GE(finished - start, 200'000u);
  // The timer ticks about every 55 ms, so 200 ms holds at least three whole ticks.
  EXPECT_GE(ticks_during_transfer, 3) << "the clock kept ticking while the disk worked";
}

}  // namespace
}  // namespace pc
