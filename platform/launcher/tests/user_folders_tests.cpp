/*
 * Checks folder lookup, seeding, clock offset storage and the choice of shipped data, using real
 * files under the temporary directory. Each test gets its own root holding two shipped files, made
 * before it and removed after it. The lookup test swaps the environment for a map, while the
 * shipped data test changes the real process variable and unsets it at the end.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/launcher/launcher.h"
#include "platform/launcher/user_folders.h"

namespace pc::launcher {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> variables;
// EnvironmentLookup is a plain function pointer and cannot carry state, so this reads the map at
// namespace scope. A name not in the map counts as unset.
std::optional<std::string> Lookup(const char* name) {
  auto found = variables.find(name);
  return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
}

class UserFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name and process id keep tests running at the same time in separate folders.
    root = fs::temp_directory_path() /
           ("user-folders-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "shipped");
    std::ofstream(root / "shipped" / "TIMEZONE.CFG") << "shipped";
    std::ofstream(root / "shipped" / "AREACOD1.DAT") << "areas";
  }
  void TearDown() override { fs::remove_all(root); }
  static std::string Contents(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path root;
};

TEST_F(UserFoldersTest, XdgVariablesWinAndHomeIsTheFallback) {
  variables = {{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "/data"}};
  UserFolders folders = FindUserFolders(Lookup);
  EXPECT_EQ(folders.data, fs::path("/data/lumenary"));
  EXPECT_EQ(folders.state, fs::path("/home/ada/.local/state/lumenary"));
  // A relative XDG path is passed over, so the state folder comes from HOME again.
  variables = {{"HOME", "/home/ada"}, {"XDG_STATE_HOME", "relative/not/allowed"}};
  EXPECT_EQ(FindUserFolders(Lookup).state, fs::path("/home/ada/.local/state/lumenary"));
}

TEST_F(UserFoldersTest, SeedingKeepsWhatTheUserSaved) {
  fs::path folder = root / "program";
  ASSERT_TRUE(SeedFolder(folder, root / "shipped"));
  EXPECT_EQ(Contents(folder / "AREACOD1.DAT"), "areas");
  std::ofstream(folder / "TIMEZONE.CFG", std::ios::trunc) << "saved by the user";
  std::ofstream(root / "shipped" / "UT_TIME.HLP") << "new help";
  // The second call finds one file changed and one missing from the folder; only the missing one
  // may be copied.
  ASSERT_TRUE(SeedFolder(folder, root / "shipped"));
  EXPECT_EQ(Contents(folder / "TIMEZONE.CFG"), "saved by the user");
  EXPECT_EQ(Contents(folder / "UT_TIME.HLP"), "new help")
      << "files added to the shipped data arrive";
}

TEST_F(UserFoldersTest, ClockOffsetSurvivesARun) {
  UserFolders folders{root / "data", root / "state"};
  EXPECT_FALSE(ReadClockOffset(folders));
  // The value is -259183, so both the sign and the odd seconds must survive the file.
  WriteClockOffset(folders, -86400 * 3 + 17);
  EXPECT_EQ(ReadClockOffset(folders), -86400 * 3 + 17);
}

TEST_F(UserFoldersTest, ShippedDataComesFromTheDataVariableUnlessItIsEmpty) {
  ::unsetenv("LUMENARY_DATA_DIR");
  const fs::path usual = ShippedData("callzone");
  ::setenv("LUMENARY_DATA_DIR", root.c_str(), 1);
  EXPECT_EQ(ShippedData("callzone"), root / "callzone");
  ::setenv("LUMENARY_DATA_DIR", "", 1);
  EXPECT_EQ(ShippedData("callzone"), usual) << "an empty variable counts as unset";
  ::unsetenv("LUMENARY_DATA_DIR");
}

}  // namespace
}  // namespace pc::launcher
