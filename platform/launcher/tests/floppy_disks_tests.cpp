/*
 * Runs a small DOS program on a headless PC to check which disk folder sits behind A: and B: while
 * disks are changed under it. The fixture makes two disk folders and a C: folder, and Boot maps
 * them and starts the probe. A typed key makes the probe add one answer to a vector the fixture
 * owns, so a test alternates Type and Insert and then compares the whole list. Free space, write
 * protection and program lookup are checked from the host side, through the drive mappings and
 * return values.
 */
#include "platform/launcher/floppy_disks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos_calls.h"
#include "platform/pc/headless_pc.h"

namespace pc::launcher {
namespace {

namespace fs = std::filesystem;

// At each key, asks DOS what the first file on A: and on B: is, as a program of the PC would.
class ProbeProgram : public dos::Program {
 public:
  // Keeps a reference, so the vector must outlive the PC that runs the program; here it is a
  // member of the fixture.
  explicit ProbeProgram(std::vector<std::string>& answers) : answers_(answers) {}
  int Run(dos::ProcessContext& context) override {
    // One key gives one answer, so answers line up with the keys typed. The tests type only 'x',
    // which leaves the program waiting here when its PC is destroyed.
    while (dos::ReadCharacter(context) != 'q') {
      std::string answer;
      for (const char* pattern : {"A:\\*.*", "B:\\*.*"}) {
        auto found = dos::FindFirst(context, pattern);
        // An answer reads "MENU.EXE;error 15;" when A: holds disk 1 and B: does not exist: 15 is
        // DOS's error for an invalid drive.
        answer += found.ok() ? found.value.name : "error " + std::to_string(found.error);
        answer += ";";
      }
      answers_.push_back(answer);
    }
    return 0;
  }

 private:
  std::vector<std::string>& answers_;
};

class FloppyDisksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    root_ = fs::temp_directory_path() /
            ("floppy-disks-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (const char* folder : {"disk1", "disk2", "c"}) fs::create_directories(root_ / folder);
    // Each disk starts with a single, differently named file, so the first name found tells which
    // disk is in the drive.
    std::ofstream(root_ / "disk1" / "MENU.EXE") << "MZ";
    std::ofstream(root_ / "disk2" / "CALLZONE.EXE") << "MZ";
    std::ofstream(root_ / "c" / "PROBE.EXE") << "MZ";
    programs_.Add("PROBE.EXE", [this] { return std::make_unique<ProbeProgram>(answers_); });
  }
  void TearDown() override { fs::remove_all(root_); }

  // A PC with the issue's disks in `drives` floppy drives, running the probe from C:.
  std::unique_ptr<HeadlessPc> Boot(const FloppyDisks& floppies) {
    HeadlessPcConfig config;
    // C: comes from the fixture and not from the floppies, because the probe has to start from a
    // drive that stays put while disks change.
    config.pc.dos.drives.push_back({'C', root_ / "c"});
    for (const DriveSetting& drive : floppies.StartingDrives()) {
      config.pc.dos.drives.push_back({drive.letter, drive.folder, drive.read_only});
    }
    auto pc = std::make_unique<HeadlessPc>(programs_, config);
    pc->Start("C:\\PROBE.EXE");
    return pc;
  }

  fs::path root_;
  dos::ProgramTable programs_;
  std::vector<std::string> answers_;
};

TEST_F(FloppyDisksTest, OneDriveTakesEitherDiskInA) {
  FloppyDisks floppies({root_ / "disk1", root_ / "disk2"}, 1);
  auto pc = Boot(floppies);
  pc->Type("x");
  // The change is made while the probe waits for a key, so the next answer is the first to show
  // it.
  EXPECT_EQ(floppies.Insert(pc->pc().dos(), 'A', 2), "Disk 2 is in drive A:");
  pc->Type("x");
  EXPECT_EQ(floppies.Insert(pc->pc().dos(), 'A', 1), "Disk 1 is in drive A:");
  pc->Type("x");
  // One drive: B: is no drive at all, and asking for it changes nothing.
  EXPECT_EQ(floppies.Insert(pc->pc().dos(), 'B', 2), "This PC has no drive B:");
  pc->Type("x");
  // The fourth answer equals the third, which shows that the refused Insert into B: left A: alone.
  EXPECT_EQ(answers_, (std::vector<std::string>{"MENU.EXE;error 15;", "CALLZONE.EXE;error 15;",
                                                "MENU.EXE;error 15;", "MENU.EXE;error 15;"}));
}

TEST_F(FloppyDisksTest, TwoDrivesStartWithBothDisksAndStayWriteProtected) {
  FloppyDisks floppies({root_ / "disk1", root_ / "disk2"}, 2);
  ASSERT_EQ(floppies.drives(), 2);
  for (const DriveSetting& drive : floppies.StartingDrives())
    EXPECT_TRUE(drive.read_only) << drive.letter;
  auto pc = Boot(floppies);
  pc->Type("x");
  EXPECT_EQ(floppies.Insert(pc->pc().dos(), 'B', 1), "Disk 1 is in drive B:");
  pc->Type("x");
  // At the start disk 1 is in A: and disk 2 in B:. After the change both drives list MENU.EXE, so
  // one disk can be in two drives at once.
  EXPECT_EQ(answers_, (std::vector<std::string>{"MENU.EXE;CALLZONE.EXE;", "MENU.EXE;MENU.EXE;"}));
  ASSERT_TRUE(pc->pc().dos().MappingOf('B'));
  EXPECT_TRUE(pc->pc().dos().MappingOf('B')->read_only)
      << "a changed disk is as write-protected as the first";
}

TEST_F(FloppyDisksTest, EachDiskHasAFloppysFreeSpace) {
  std::ofstream(root_ / "disk2" / "AREACOD1.DAT") << std::string(5000, 'x');  // 5 clusters
  FloppyDisks floppies({root_ / "disk1", root_ / "disk2"}, 1);
  // Files take whole 1024-byte clusters. With 354K for files, disk 1's two-byte file leaves 353K;
  // disk 2 has one cluster for its program and five for 5000 bytes, which leaves 348K.
  EXPECT_EQ(FloppyDisks::FreeBytesOf(root_ / "disk1"), 353u * 1024);
  EXPECT_EQ(FloppyDisks::FreeBytesOf(root_ / "disk2"), 348u * 1024);
  auto pc = Boot(floppies);
  floppies.SetFreeSpace(pc->pc().dos());
  ASSERT_TRUE(pc->pc().dos().MappingOf('A'));
  EXPECT_EQ(pc->pc().dos().MappingOf('A')->free_bytes, 353u * 1024);
  // Insert has to bring the new disk's free space along, since SetFreeSpace is not called again
  // before the check.
  floppies.Insert(pc->pc().dos(), 'A', 2);
  EXPECT_EQ(pc->pc().dos().MappingOf('A')->free_bytes, 348u * 1024);
}

TEST_F(FloppyDisksTest, DisksTheIssueLacksAndEmptyDrives) {
  FloppyDisks floppies({root_ / "disk1", root_ / "disk2"}, 1);
  auto pc = Boot(floppies);
  EXPECT_EQ(floppies.Insert(pc->pc().dos(), 'A', 3), "The issue has no disk 3");
  // Disk number 0 takes the disk out. The letter keeps its mapping, unlike a drive the PC lacks,
  // but the mapped folder is no directory.
  EXPECT_EQ(floppies.Insert(pc->pc().dos(), 'A', 0), "Drive A: is empty");
  ASSERT_TRUE(pc->pc().dos().MappingOf('A'));
  EXPECT_FALSE(fs::is_directory(pc->pc().dos().MappingOf('A')->folder))
      << "an empty drive is not ready";
  // A single-disk issue has no second drive to offer.
  EXPECT_EQ(FloppyDisks({root_ / "disk1"}, 2).drives(), 1);
}

TEST_F(FloppyDisksTest, AProgramIsFoundByItsNameInAnyCaseWithOrWithoutItsExtension) {
  std::ofstream(root_ / "disk1" / "VIEWER.EXE") << "MZ";
  std::ofstream(root_ / "disk1" / "NOTICE.TXT") << "text";
  FloppyDisks one({root_ / "disk1", root_ / "disk2"}, 1);
  FloppyDisks two({root_ / "disk1", root_ / "disk2"}, 2);
  struct Case {
    const FloppyDisks& floppies;
    const char* name;
    std::optional<std::string> path;
  };
  for (const Case& c :
       std::vector<Case>{{one, "viewer", "A:\\VIEWER.EXE"},
                         {one, "Viewer.exe", "A:\\VIEWER.EXE"},
                         {one, "callzone", "A:\\CALLZONE.EXE"},  // disk 2, asked for in A:
                         {two, "CALLZONE", "B:\\CALLZONE.EXE"},
                         {two, "callzone.com", std::nullopt},
                         {one, "notice", std::nullopt},  // not a program
                         {one, "view", std::nullopt}}) {
    // The path depends on the number of drives: CALLZONE.EXE is on disk 2, which is B: with two
    // drives but has to go into A: with one. A given extension must match, and the start of a name
    // is not enough.
    EXPECT_EQ(c.floppies.FindProgram(c.name).path, c.path) << c.name;
  }
  // A failed search still lists the programs of both disks, disk 1's first, for a message to show.
  // NOTICE.TXT is left out.
  EXPECT_EQ(one.FindProgram("nosuch").names,
            (std::vector<std::string>{"MENU.EXE", "VIEWER.EXE", "CALLZONE.EXE"}));
}

}  // namespace
}  // namespace pc::launcher
