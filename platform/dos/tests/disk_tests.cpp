// Free space and the critical errors of read-only and missing drives.

#include <sys/statvfs.h>

#include <vector>

#include "platform/dos/kernel.h"
#include "platform/dos/tests/dos_test_fixture.h"

namespace pc::dos {
namespace {

// AH, AL and the low byte of DI as int 24h received them, plus the critical-error byte read while
// the handler runs. Tests that install their own hook store 0 in flag and don't check it.
struct CriticalCall {
  uint8_t ah, al, di, flag;
};

class DiskTest : public DosTest {
 protected:
  // Hooks int 24h with a handler that records each call and gives the next answer.
  FarPtr HookCriticalError(ProcessContext& context, std::vector<uint8_t> answers) {
    // The answers are captured by value because the handler runs long after this function has
    // returned.
    return Hook(context, 0x24, [this, answers](Registers& regs) {
      calls.push_back({regs.ah(), regs.al(), static_cast<uint8_t>(regs.di),
                       machine.memory().Read8(dos->critical_error_address())});
      // The call is recorded first, so the count is at least 1 here. With answers {1, 1, 3}, calls
      // one to three take indexes 0, 1 and 2, and later calls repeat the 3. An empty list would
      // make the index wrap below zero, so callers must pass at least one answer.
      regs.set_al(answers[std::min(calls.size(), answers.size()) - 1]);
    });
  }
  // Grows over the whole test, across several Run calls too, and also selects the next answer in
  // HookCriticalError.
  std::vector<CriticalCall> calls;
};

TEST(DiskSpaceShape, FreeBytesNeverExceedTwoGigabytesLessOneCluster) {
  // Clusters are counted in 512-byte sectors, rounded down. The diskette has 1457664 / 512 = 2847
  // clusters, and its free 1000000 bytes give 1953. For 100000000 bytes, two sectors per cluster
  // would need 97656 clusters, too many for 16 bits, so four are used: 100000000 / 2048 = 48828.
  // At 64 sectors the counts are capped at FFFFh.
  struct Case {
    uint64_t total, free;
    uint16_t sectors_per_cluster, free_clusters, total_clusters;
  } cases[] = {
      {4'000'000'000'000, 3'000'000'000'000, 64, 0xFFFF, 0xFFFF},  // a host disk of 4 TB
      {1'457'664, 1'000'000, 1, 1953, 2847},                       // a 1.44 MB diskette
      {100'000'000, 50'000'000, 4, 24414, 48828},
      {3'000'000'000, 0, 64, 0, 0xFFFF},
  };
  for (const Case& c : cases) {
    DiskSpace space = ShapeDiskSpace(c.total, c.free);
    EXPECT_EQ(space.sectors_per_cluster, c.sectors_per_cluster) << c.total;
    EXPECT_EQ(space.bytes_per_sector, 512);
    EXPECT_EQ(space.free_clusters, c.free_clusters) << c.total;
    EXPECT_EQ(space.total_clusters, c.total_clusters) << c.total;
    // The largest possible answer is 65535 clusters of 32768 bytes, which is 7FFF8000h and still
    // positive as a signed 32-bit number.
    EXPECT_LE(space.free_bytes(), 0x7FFF8000u);
  }
  EXPECT_EQ(ShapeDiskSpace(4'000'000'000'000, 3'000'000'000'000).free_bytes(), 0x7FFF8000u);
}

TEST_F(DiskTest, FreeSpaceOfTheHostDiskAndOfAnInvalidDrive) {
  struct statvfs vfs {};
  ASSERT_EQ(statvfs(root.c_str(), &vfs), 0);
  // f_bavail counts blocks of f_frsize bytes; widening it before the multiplication keeps the
  // product from overflowing where these types are 32 bits wide.
  uint64_t host_free = uint64_t{vfs.f_bavail} * vfs.f_frsize;
  Run([&](ProcessContext& context) {
    auto c = FreeSpace(context, 3);
    EXPECT_TRUE(c.ok());
    uint64_t cluster = uint64_t{c.value.sectors_per_cluster} * c.value.bytes_per_sector;
    EXPECT_LE(c.value.free_bytes(), std::min<uint64_t>(host_free, 0x7FFF8000));
    // Adding one cluster makes up for the rounding down to whole clusters; the further 100000h
    // bytes are the 1 MB tolerance.
    EXPECT_GE(c.value.free_bytes() + cluster, std::min<uint64_t>(host_free, 0x7FFF8000) - 0x100000)
        << "close to the host's free space, allowing for what other processes write";
    EXPECT_EQ(FreeSpace(context, 0).value.free_clusters, c.value.free_clusters)
        << "0 is the current drive";
    EXPECT_EQ(FreeSpace(context, 17).error, error::kInvalidDrive) << "Q: is not mapped";
    // The same request is made without the wrapper, to check the raw register answer a DOS program
    // would see.
    Registers regs;
    regs.set_ah(0x36);
    regs.set_dl(17);
    Call(context, regs);
    EXPECT_EQ(regs.ax, 0xFFFF);
    return 0;
  });
}

TEST_F(DiskTest, WritingToAReadOnlyDriveIsAWriteProtectCriticalError) {
  WriteHostFile("a/DISK.TXT", "on the disk");
  std::vector<uint8_t> content(20);
  Run([&](ProcessContext& context) {
    // One answer is enough for all four failures below, since the last one repeats.
    HookCriticalError(context, {3});
    EXPECT_EQ(Create(context, "A:\\NEW.TXT").error, error::kFailOnCriticalError);
    auto record = ExtendedError(context);
    EXPECT_EQ(record.error(), error::kFailOnCriticalError);
    // Opening for writing succeeds, as on a write-protected diskette; the write fails.
    auto handle = Open(context, "A:\\DISK.TXT", open_mode::kReadWrite);
    EXPECT_TRUE(handle.ok());
    EXPECT_EQ(Write(context, handle.value, "x").error, error::kFailOnCriticalError);
    EXPECT_EQ(Read(context, handle.value, content).value, 11u) << "reading needs no int 24h";
    Close(context, handle.value);
    EXPECT_EQ(Delete(context, "A:\\DISK.TXT").error, error::kFailOnCriticalError);
    EXPECT_EQ(MakeDirectory(context, "A:\\DIR").error, error::kFailOnCriticalError);
    return 0;
  });
  // Create, Write, Delete and MakeDirectory each raise one error; the open and the read raise
  // none. That order makes calls[1] the write, which is relied on below.
  ASSERT_EQ(calls.size(), 4u);
  for (const CriticalCall& call : calls) {
    EXPECT_EQ(call.ah & 0x80, 0) << "a disk error";
    EXPECT_EQ(call.ah & 0x01, 1) << "while writing";
    EXPECT_EQ(call.ah & 0x38, 0x38) << "fail, retry and ignore allowed";
    EXPECT_EQ(call.al, 0) << "drive A";
    EXPECT_EQ(call.di, 0) << "write protect";
    EXPECT_NE(call.flag, 0) << "the critical-error byte is set while int 24h runs";
  }
  EXPECT_EQ(calls[1].ah & 0x06, 0x06) << "the write is in the data area";
  EXPECT_EQ(ReadHostFile("a/DISK.TXT"), "on the disk");
  EXPECT_FALSE(std::filesystem::exists(root / "a" / "NEW.TXT"));
  // The byte must be back at zero once the errors are over, or resident programs would still see a
  // critical error in progress.
  EXPECT_EQ(machine.memory().Read8(dos->critical_error_address()), 0);
}

TEST_F(DiskTest, RetryRepeatsTheOperation) {
  Run([&](ProcessContext& context) {
    // Two retries meet the same write protection and must each raise int 24h again; the third
    // answer, fail, ends the loop.
    HookCriticalError(context, {1, 1, 3});
    EXPECT_EQ(Create(context, "A:\\NEW.TXT").error, error::kFailOnCriticalError);
    return 0;
  });
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(DiskTest, MissingFolderIsANotReadyDrive) {
  Run([&](ProcessContext& context) {
    HookCriticalError(context, {3});
    EXPECT_EQ(FindFirst(context, "D:\\*.*").error, error::kFailOnCriticalError);
    EXPECT_EQ(calls.size(), 1u);
    // This call may reach the handler again, so the exact count is checked before it and only a
    // minimum after Run.
    EXPECT_EQ(FreeSpace(context, 4).error, error::kInvalidDrive) << "36h answers FFFFh after fail";
    return 0;
  });
  ASSERT_GE(calls.size(), 1u);
  // AL counts drives from 0 = A, so D is 3, while FreeSpace above takes 4 for the same drive
  // because its 0 means the current one.
  EXPECT_EQ(calls[0].al, 3) << "drive D";
  EXPECT_EQ(calls[0].di, 2) << "not ready";
  EXPECT_EQ(calls[0].ah & 0x01, 0) << "while reading";
}

TEST_F(DiskTest, TheDiskCallsAnswerComesBackThroughInt13h) {
  WriteHostFile("c/THERE.TXT", "x");
  Run([&](ProcessContext& context) {
    // The file-system answer passes through the BIOS call unchanged, and int 13h succeeds.
    std::vector<bool> carries;
    // Fetched before hooking: afterwards the vector leads to the hook, and calling that from
    // inside itself would never end.
    FarPtr bios_disk = machine.GetVector(0x13);
    FarPtr previous = Hook(context, 0x13, [&](Registers& regs) {
      machine.Call(bios_disk, regs);
      carries.push_back(regs.carry());
    });
    EXPECT_EQ(Open(context, "C:\\MISSING.TXT").error, error::kFileNotFound);
    // Exactly one disk call, with carry clear, shows that the missing file is reported by the file
    // system and not as a disk failure.
    EXPECT_EQ(carries, std::vector<bool>{false});
    Unhook(0x13, previous);
    // A hook that ends the disk call without the BIOS: nothing was transferred.
    previous = Hook(context, 0x13, [](Registers& regs) { regs.set_carry(true); });
    EXPECT_EQ(Open(context, "C:\\THERE.TXT").error, error::kGeneralFailure);
    Unhook(0x13, previous);
    // The same open works once the hook is gone, so the failure came from the carry flag alone.
    EXPECT_TRUE(Open(context, "C:\\THERE.TXT").ok());
    return 0;
  });
}

TEST_F(DiskTest, RetryAfterTheDiskIsInSucceeds) {
  WriteHostFile("disk/FILE.TXT", "inserted");
  Run([&](ProcessContext& context) {
    Hook(context, 0x24, [&](Registers& regs) {
      // Drive D is backed by the folder "missing", so the rename makes it ready before the retry.
      // It can succeed only once: a second critical error would find no "disk" folder and rename
      // would throw.
      std::filesystem::rename(root / "disk", root / "missing");  // the user puts the disk in
      regs.set_al(1);
    });
    auto handle = Open(context, "D:\\FILE.TXT");
    EXPECT_TRUE(handle.ok());
    return 0;
  });
}

TEST_F(DiskTest, DefaultHandlerAsksAbortRetryFail) {
  Run([&](ProcessContext& context) {
    // The key is queued before the call because the prompt reads it while Create is still running.
    TypeText("f");
    EXPECT_EQ(Create(context, "A:\\NEW.TXT").error, error::kFailOnCriticalError);
    TypeText("f");
    EXPECT_EQ(Open(context, "D:\\FILE.TXT").error, error::kFailOnCriticalError);
    return 0;
  });
  std::string screen = Screen();
  EXPECT_NE(screen.find("Write protect error writing drive A\nAbort, Retry, Fail?F\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("Not ready reading drive D\nAbort, Retry, Fail?F\n"), std::string::npos)
      << screen;
}

TEST_F(DiskTest, AbortAtTheDefaultPromptEndsTheProgram) {
  bool after = false;
  AddProgram("CHILD.EXE", [&](ProcessContext& context) {
    TypeText("xa");  // a key that is no answer asks again
    Create(context, "A:\\NEW.TXT");
    // Reached only if Create returns; an abort unwinds out of the program first, so the flag must
    // stay false.
    after = true;
    return 0;
  });
  Run([&](ProcessContext& context) {
    Exec(context, "CHILD.EXE", "");
    // The termination type is in the high byte and the exit code in the low one, so 02xxh shifted
    // right by 8 gives 2.
    EXPECT_EQ(ReturnCode(context) >> 8, 2) << "type 2: ended by a critical error";
    return 0;
  });
  EXPECT_FALSE(after);
  std::string screen = Screen();
  EXPECT_NE(screen.find("Abort, Retry, Fail?X\nAbort, Retry, Fail?A"), std::string::npos) << screen;
}

TEST_F(DiskTest, PrinterOffLineIsACriticalErrorOnADevice) {
  printer->set_off_line(true);
  Run([&](ProcessContext& context) {
    HookCriticalError(context, {3});
    auto written = Write(context, kStdprn, "xy");
    EXPECT_EQ(written.error, error::kFailOnCriticalError) << "Fail fails the call, as in DOS";
    EXPECT_EQ(written.value, 0u);
    return 0;
  });
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].ah & 0x80, 0x80) << "a character device";
}

TEST_F(DiskTest, BusyPrinterIsAWriteFaultThatRetryGetsThrough) {
  printer->set_busy(true);
  Run([&](ProcessContext& context) {
    // Hooked directly, since the handler has to change the printer's state before it answers
    // retry.
    Hook(context, 0x24, [&](Registers& regs) {
      calls.push_back({regs.ah(), regs.al(), static_cast<uint8_t>(regs.di), 0});
      printer->set_busy(false);  // the printer caught up meanwhile
      regs.set_al(1);            // retry
    });
    auto written = Write(context, kStdprn, "xy");
    EXPECT_TRUE(written.ok());
    EXPECT_EQ(written.value, 2u);
    return 0;
  });
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].di, 0x0A) << "write fault, not out of paper";
  // The text appears once, so the retry neither loses nor repeats a byte.
  EXPECT_EQ(printer->text(), "xy");
}

TEST_F(DiskTest, PrinterErrorIgnoredOrRetriedWritesEverything) {
  struct Case {
    uint8_t answer;
    std::string printed;
  } cases[] = {{0, ""},
               {1, "xy"}};  // ignore: the bytes count as written; retry: the printer is back
  for (const Case& c : cases) {
    // Both are set anew for each case: a retry leaves the printer on line, and calls left from the
    // first case would spoil the count of the second.
    printer->set_off_line(true);
    calls.clear();
    Run([&](ProcessContext& context) {
      Hook(context, 0x24, [&](Registers& regs) {
        calls.push_back({regs.ah(), regs.al(), static_cast<uint8_t>(regs.di), 0});
        if (c.answer == 1) printer->set_off_line(false);
        regs.set_al(c.answer);
      });
      auto written = Write(context, kStdprn, "xy");
      EXPECT_TRUE(written.ok()) << int(c.answer);
      EXPECT_EQ(written.value, 2u) << int(c.answer);
      return 0;
    });
    EXPECT_EQ(printer->text(), c.printed) << int(c.answer);
    // Ignore skips a single byte, so "xy" raises one error per byte, two in all. Retry brings the
    // printer back at the first error, and both bytes then go through.
    EXPECT_EQ(calls.size(), c.answer == 0 ? 2u : 1u) << int(c.answer);
  }
}

}  // namespace
}  // namespace pc::dos
