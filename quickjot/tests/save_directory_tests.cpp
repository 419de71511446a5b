/*
 * Checks how a drive letter, a current directory and the command's arguments become one save
 * directory and a monochrome switch. A table of cases runs ChooseSaveDirectory with drive C. Two
 * separate tests cover overlong names and the splitting of a raw command tail into arguments.
 */
#include <gtest/gtest.h>

#include "quickjot/save_directory.h"

namespace quickjot {
namespace {

struct DirectoryCase {
  const char* current_directory;
  std::vector<std::string> arguments;
  const char* expected;
  bool monochrome;
};

class SaveDirectoryForms : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(SaveDirectoryForms, BecomeAFullDirectoryEndingInABackslash) {
  const DirectoryCase& c = GetParam();
  InstallOptions options = ChooseSaveDirectory('C', c.current_directory, c.arguments);
  EXPECT_EQ(options.saveDirectory, c.expected);
  EXPECT_EQ(options.monochrome, c.monochrome);
}

// A bare name goes below the current directory, so WORK and NOTES give C:\WORK\NOTES\. A leading
// backslash replaces that directory, and D:NOTES keeps its own drive and gains only the closing
// backslash. Of two directories the last wins. /m and /CM switch monochrome on, while /C and /X
// leave it off.
INSTANTIATE_TEST_SUITE_P(
    Forms, SaveDirectoryForms,
    ::testing::Values(DirectoryCase{"WORK", {}, "C:\\WORK\\", false},
                      DirectoryCase{"", {}, "C:\\", false},
                      DirectoryCase{"WORK", {"NOTES"}, "C:\\WORK\\NOTES\\", false},
                      DirectoryCase{"", {"NOTES"}, "C:\\NOTES\\", false},
                      DirectoryCase{"WORK", {"D:NOTES"}, "D:NOTES\\", false},
                      DirectoryCase{"WORK", {"\\JOTS\\"}, "C:\\JOTS\\", false},
                      DirectoryCase{"WORK", {"A:\\", "/m"}, "A:\\", true},
                      DirectoryCase{"WORK", {"/CM", "NOTES"}, "C:\\WORK\\NOTES\\", true},
                      DirectoryCase{"WORK", {"/C", "/X"}, "C:\\WORK\\", false},
                      DirectoryCase{"WORK", {"FIRST", "SECOND"}, "C:\\WORK\\SECOND\\", false}));

TEST(SaveDirectory, StaysWithinItsLimitForTheLongestArguments) {
  std::string long_argument(120, 'N');
  InstallOptions relative = ChooseSaveDirectory('C', "WORK", {long_argument});
  // 75 characters kept, a backslash added; too long to put the current directory in front.
  EXPECT_EQ(relative.saveDirectory, "C:" + std::string(75, 'N') + "\\");
  InstallOptions full = ChooseSaveDirectory('C', std::string(60, 'W'), {});
  EXPECT_LE(full.saveDirectory.size(), kSaveDirectoryLimit);
}

TEST(SaveDirectory, CommandTailSplitsAtBlanks) {
  // Runs of spaces and tabs separate arguments without producing empty ones, and letter case is
  // kept.
  EXPECT_EQ(SplitArguments("  D:NOTES   /M\t/cm "),
            (std::vector<std::string>{"D:NOTES", "/M", "/cm"}));
  EXPECT_TRUE(SplitArguments("   ").empty());
}

}  // namespace
}  // namespace quickjot
