// Disk errors inside the pop-up: a save directory on a write-protected drive, or on a drive whose
// folder is missing ("not ready"), makes the DOS calls fail quietly. DOS's own "Abort, Retry,
// Fail?" never comes up over the notepad; the dialog that made the call says it failed, and the
// interrupted program goes on as before.

#include "quickjot/tests/quickjot_fixture.h"

namespace quickjot::testing {
namespace {

struct DiskErrorCase {
  const char* name;
  bool folder_exists;  // false: the drive is not ready
  bool read_only;
  KeyWait wait;  // kDos: the pop-up opens from the idle hook, inside DOS's wait for a key
};

class DiskErrorTest : public QuickjotTest, public ::testing::WithParamInterface<DiskErrorCase> {
 protected:
  bool ScreenHas(const std::string& text) const {
    for (int row = 1; row <= 25; ++row) {
      if (pc->Row(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_P(DiskErrorTest, SaveAndListFailQuietlyAndTheProgramGoesOn) {
  const DiskErrorCase& c = GetParam();
  fs::path drive_d = drive_c / "DDRIVE";
  if (c.folder_exists) fs::create_directories(drive_d);
  config.pc.dos.drives.push_back({'D', drive_d, c.read_only});
  HostOptions options;
  options.tail = "D:\\";
  options.wait = c.wait;
  options.paint = false;  // the installation screen stays for the pop-up to cover
  Boot(options);
  EXPECT_TRUE(ScreenHas("WARNING:  Save directory is missing or unwriteable:"));
  EXPECT_FALSE(ScreenHas("Abort")) << "the installation's own checks fail quietly too";

  std::string covered_row = pc->Row(12);
  PopUp();
  ASSERT_TRUE(WindowShown());
  pc->Type("kept");
  pc->Press("F3");
  pc->Type("lost\r");
  EXPECT_NE(pc->Row(14).find("Unable to successfully save your note!"), std::string::npos);
  EXPECT_FALSE(ScreenHas("Abort"));
  pc->Type(" ");
  ASSERT_TRUE(WindowShown());
  EXPECT_EQ(TextRow(0).substr(0, 5), "kept ") << "the note is still there";

  pc->Press("F4");
  EXPECT_NE(pc->Row(14).find("No files have been saved.  Press any key to resume."),
            std::string::npos);
  EXPECT_FALSE(ScreenHas("Abort"));
  pc->Type(" ");
  ASSERT_TRUE(WindowShown());

  pc->Press("Esc");
  EXPECT_FALSE(WindowShown());
  EXPECT_EQ(pc->Row(12), covered_row) << "the program's screen is back";
  pc->Type("z");
  ASSERT_FALSE(pc->finished());
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().key & 0xFF, 'z');
  EXPECT_EQ(seen.back().psp, host_psp);
  if (c.folder_exists) {
    EXPECT_TRUE(fs::is_empty(drive_d)) << "nothing was written";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drives, DiskErrorTest,
    ::testing::Values(DiskErrorCase{"WriteProtected", true, true, KeyWait::kBios},
                      DiskErrorCase{"WriteProtectedAtTheDosPrompt", true, true, KeyWait::kDos},
                      DiskErrorCase{"NotReady", false, false, KeyWait::kBios},
                      DiskErrorCase{"NotReadyAtTheDosPrompt", false, false, KeyWait::kDos}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quickjot::testing
