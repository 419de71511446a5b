// Drives changed while programs run: a new disk in A:, drives mounted and unmounted, changes asked
// for in the middle of a DOS call, and a disk whose free space the test sets.

#include <vector>

#include "platform/dos/tests/dos_test_fixture.h"

namespace pc::dos {
namespace {

// Changes the kernel's drive mappings from inside a running fixture program and checks what that
// program's next DOS calls see. The constructor prepares the contents of A: and a spare folder,
// and each test points a drive at that folder or at one that does not exist. Some changes are
// asked for between DOS calls, others from an interrupt handler while a call is in progress, where
// the moment they take effect matters. The last test sets a drive's free space instead.
class DriveChangeTest : public DosTest {
 protected:
  DriveChangeTest() {
    WriteHostFile("a/ONE.TXT", "first disk");
    std::filesystem::create_directories(root / "a" / "SUB");
    WriteHostFile("disk2/TWO.TXT", "second disk");
  }
  // Stops at whatever error ends the search, so a search that fails at once gives an empty list.
  std::vector<std::string> Names(ProcessContext& context, std::string_view pattern) {
    std::vector<std::string> names;
    for (auto found = FindFirst(context, pattern); found.ok(); found = FindNext(context))
      names.push_back(found.value.name);
    return names;
  }
};

TEST_F(DriveChangeTest, ANewDiskIsSeenAndTheOldOneForgotten) {
  Run([&](ProcessContext& context) {
    EXPECT_TRUE(ChangeDirectory(context, "A:\\SUB").ok());
    // Drive 1 is A: here, as 0 means the current drive; SelectDrive counts from 0 instead.
    EXPECT_EQ(CurrentDirectory(context, 1).value, "SUB");
    // Asking for directories too leaves SUB still to be found, so the FindNext after the change
    // would have something to return if the old search lived on.
    auto search = FindFirst(context, "A:\\*.*", attribute::kDirectory);
    EXPECT_EQ(search.value.name, "ONE.TXT");
    auto old_file = Open(context, "A:\\ONE.TXT");

    // The lower-case letter must reach the same drive that MappingOf('A') reports below.
    EXPECT_TRUE(dos->ChangeDisk('a', root / "disk2"));
    EXPECT_EQ(FindNext(context).error, error::kNoMoreFiles) << "the search was on the old disk";
    EXPECT_EQ(CurrentDirectory(context, 1).value, "") << "a new disk starts at its root";
    EXPECT_EQ(Names(context, "A:\\*.*"), std::vector<std::string>{"TWO.TXT"});
    EXPECT_EQ(Open(context, "A:\\ONE.TXT").error, error::kFileNotFound);
    std::vector<uint8_t> bytes(5);
    EXPECT_EQ(Read(context, old_file.value, bytes).value, 5u) << "an open file stays on its disk";
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "first");
    Close(context, old_file.value);
    return 0;
  });
  EXPECT_TRUE(dos->MappingOf('A')->read_only) << "the drive keeps its write protection";
  EXPECT_EQ(dos->MappingOf('A')->folder, root / "disk2");
}

TEST_F(DriveChangeTest, DrivesMountedAndUnmountedWhileAProgramRuns) {
  EXPECT_FALSE(dos->ChangeDisk('E', root / "disk2")) << "no drive E: to change the disk of";
  Run([&](ProcessContext& context) {
    EXPECT_EQ(Open(context, "E:\\TWO.TXT").error, error::kInvalidDrive);
    dos->Mount({'E', root / "disk2"});
    auto two = Open(context, "E:\\TWO.TXT");
    EXPECT_TRUE(two.ok());
    Close(context, two.value);
    EXPECT_TRUE(FreeSpace(context, 5).ok());

    dos->Unmount('A');
    EXPECT_EQ(FreeSpace(context, 1).error, error::kInvalidDrive);
    EXPECT_EQ(FreeBytes(context, 1), -1);
    EXPECT_EQ(Open(context, "A:\\ONE.TXT").error, error::kInvalidDrive);
    // Drive 0 is A:, which was just unmounted. The result is the number of drive letters, and A:
    // to E: makes 5.
    EXPECT_EQ(SelectDrive(context, 0), 5) << "LASTDRIVE counts E: and no more";
    EXPECT_EQ(CurrentDrive(context), 2) << "selecting the missing A: is ignored";
    return 0;
  });
  EXPECT_FALSE(dos->MappingOf('A').has_value());
}

TEST_F(DriveChangeTest, AChangeAskedForInsideADosCallWaitsForItsEnd) {
  Run([&](ProcessContext& context) {
    // The BIOS disk call runs inside the kernel's find: a disk change asked for there, even
    // with a resident program's DOS call after it, must not pull the drive from under the find.
    bool asked = false;
    // The handler reads `previous` through a reference, which is set by the time the find raises
    // int 13h. The nested CurrentDrive call ends while the find is still going on, and its end
    // must not let the change through.
    FarPtr previous = Hook(context, 0x13, [&](Registers& regs) {
      if (!asked) asked = dos->ChangeDisk('A', root / "disk2");
      CurrentDrive(context);
      machine.Call(previous, regs);
    });
    EXPECT_EQ(FindFirst(context, "A:\\*.TXT").value.name, "ONE.TXT");
    EXPECT_TRUE(asked);
    // The handler refers to locals of this lambda, so it has to go before they do.
    Unhook(0x13, previous);
    EXPECT_EQ(FindFirst(context, "A:\\*.TXT").value.name, "TWO.TXT");
    return 0;
  });
}

TEST_F(DriveChangeTest, RetryAfterPuttingADiskIntoTheEmptyDriveReadsTheNewDisk) {
  Run([&](ProcessContext& context) {
    // The folder is not created, so A: stays mapped but has nothing to read, which raises the
    // critical error.
    EXPECT_TRUE(dos->ChangeDisk('A', root / "no-disk"));  // the drive's door open
    int prompts = 0;
    FarPtr previous = Hook(context, 0x24, [&](Registers& regs) {
      // What "Not ready reading drive A" asks of the user: put the disk in, then Retry.
      if (++prompts == 1) dos->ChangeDisk('A', root / "disk2");
      // AL = 1 means retry and 3 means fail. A second prompt would get 3, so the open ends with an
      // error instead of asking forever.
      regs.set_al(prompts == 1 ? 1 : 3);
    });
    auto two = Open(context, "A:\\TWO.TXT");
    EXPECT_TRUE(two.ok()) << "error " << two.error;
    EXPECT_EQ(prompts, 1);
    if (two.ok()) Close(context, two.value);
    Unhook(0x24, previous);
    return 0;
  });
}

TEST_F(DriveChangeTest, ChangesAskedForBeforeTheFirstProgramTakeEffectWhenItStarts) {
  dos->Mount({'B', root / "disk2"});
  EXPECT_EQ(dos->MappingOf('b')->folder, root / "disk2");
  Run([&](ProcessContext& context) {
    // Without a backslash the pattern is relative to B:'s current directory, which is its root.
    EXPECT_EQ(Names(context, "B:*.*"), std::vector<std::string>{"TWO.TXT"});
    return 0;
  });
}

TEST_F(DriveChangeTest, AFullDiskReportsItAndWritesEndShort) {
  constexpr uint32_t kRoom = 64 * 1024;
  ASSERT_TRUE(dos->SetFreeSpace('C', kRoom));
  Run([&](ProcessContext& context) {
    EXPECT_EQ(FreeSpace(context, 3).value.free_bytes(), kRoom);
    auto file = Create(context, "C:\\FILL.BIN");
    std::vector<uint8_t> data(100'000, 0x5A);
    auto written = Write(context, file.value, data);
    EXPECT_TRUE(written.ok()) << "a full disk is a short count, not an error";
    // Of the 100,000 bytes asked for, 65,536 fit and 34,464 are left unwritten.
    EXPECT_EQ(written.value, kRoom);
    EXPECT_EQ(FreeBytes(context, 3), 0);
    EXPECT_EQ(Write(context, file.value, "x").value, 0u);
    // Overwriting inside the file takes no room.
    Seek(context, file.value, 0);
    EXPECT_EQ(Write(context, file.value, "over").value, 4u);
    // Truncating and deleting give the room back.
    Seek(context, file.value, kRoom / 2);
    // Cuts the file at the current position, 32,768, so the other 32,768 bytes become free again.
    Truncate(context, file.value);
    EXPECT_EQ(FreeBytes(context, 3), static_cast<int32_t>(kRoom / 2));
    Close(context, file.value);
    EXPECT_TRUE(Delete(context, "C:\\FILL.BIN").ok());
    EXPECT_EQ(FreeBytes(context, 3), static_cast<int32_t>(kRoom));

    dos->SetFreeSpace('C', std::nullopt);
    EXPECT_GT(FreeBytes(context, 3), static_cast<int32_t>(kRoom)) << "the host's free space again";
    return 0;
  });
  EXPECT_EQ(std::filesystem::exists(root / "c" / "FILL.BIN"), false);
  EXPECT_FALSE(dos->SetFreeSpace('Q', 0));
}

}  // namespace
}  // namespace pc::dos
