#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/launcher/drive_map.h"

namespace pc::launcher {
namespace {

namespace fs = std::filesystem;

class DriveMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("drive-map-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "c" / "notes");
    fs::create_directories(root / "elsewhere");
    std::ofstream(root / "elsewhere" / "article.txt") << "text";
    map.Map('C', root / "c", false);
    map.Map('Z', root / "z", true);
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path root;
  DriveMap map;
};

TEST_F(DriveMapTest, HostPathsBecomeDosPaths) {
  EXPECT_EQ(map.Translate((root / "c" / "notes").string(), "/"), "C:\\notes");
  EXPECT_EQ(map.Translate((root / "c").string(), "/"), "C:\\");
  EXPECT_EQ(map.Translate((root / "elsewhere" / "article.txt").string(), "/"), "D:\\article.txt");
  ASSERT_EQ(map.drives().size(), 3u);
  EXPECT_EQ(map.drives()[1].letter, 'D');
  // The folder is on D: now; another file there reuses it.
  EXPECT_EQ(map.Translate((root / "elsewhere" / "new.txt").string(), "/"), "D:\\new.txt");
}

// A path below folders that do not exist reaches the program as a DOS path on the drive of its
// nearest existing folder, for the program to report missing.
TEST_F(DriveMapTest, PathsBelowMissingFoldersBecomeDosPathsToo) {
  EXPECT_EQ(map.Translate((root / "c" / "gone" / "notes").string(), "/"), "C:\\gone\\notes");
  EXPECT_EQ(map.Translate((root / "elsewhere" / "x" / "notes").string(), "/"), "D:\\x\\notes");
  ASSERT_EQ(map.drives().size(), 3u);
  EXPECT_EQ(map.drives()[1].folder, root / "elsewhere") << "the nearest folder that exists";
  EXPECT_EQ(map.Translate((root / "missing" / "deeper" / "notes").string(), "/"),
            "E:\\missing\\deeper\\notes");
  EXPECT_EQ(map.drives()[2].folder, root);
  EXPECT_EQ(map.Translate("~/none/notes", (root / "elsewhere").string()), "D:\\none\\notes");
}

TEST_F(DriveMapTest, DosArgumentsPassUnchanged) {
  for (const char* argument : {"/DC", "/M", "/cm", "NOTES", "D:NOTES", "C:\\WORK"}) {
    EXPECT_EQ(map.Translate(argument, "/"), argument);
  }
  EXPECT_EQ(map.drives().size(), 2u);
}

// What a program was given, back on the host, as the drive finds it: names in any case, a name
// without a drive on the drive the PC started on.
TEST_F(DriveMapTest, DosPathsNameTheirHostFiles) {
  std::ofstream(root / "c" / "notes" / "Report.txt") << "text";
  const struct {
    const char* dos_path;
    fs::path host;
  } cases[] = {
      {"C:\\NOTES\\REPORT.TXT", root / "c" / "notes" / "Report.txt"},
      {"c:\\notes\\report.txt", root / "c" / "notes" / "Report.txt"},
      {"\"C:\\notes\\Report.txt\"", root / "c" / "notes" / "Report.txt"},
      {"NOTES", root / "c" / "notes"},
      {"\\NOTES\\GONE.TXT", root / "c" / "notes" / "GONE.TXT"},
      {"C:\\", root / "c"},
      {"Q:\\X.TXT", "Q:\\X.TXT"},
  };
  for (const auto& c : cases) EXPECT_EQ(map.HostFile(c.dos_path, 'C'), c.host) << c.dos_path;
  EXPECT_EQ(map.HostFile("REPORT.TXT", 'Z'), root / "z" / "REPORT.TXT");
}

}  // namespace
}  // namespace pc::launcher
