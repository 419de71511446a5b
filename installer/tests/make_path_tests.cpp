/*
 * Runs MakePath on an in-memory disk that records each attempt, which pins the order as well as
 * the result: the full path first, then shorter parents until one can be made, then back down.
 */
#include "installer/make_path.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace installer {
namespace {

// A disk where some directories exist and every attempt is recorded.
struct FakeDisk {
  std::set<std::string> existing;
  std::vector<std::string> attempts;
  std::set<std::string> refused;  // attempts that fail although the parent exists

  bool Make(const std::string& path) {
    attempts.push_back(path);
    if (existing.count(path) || refused.count(path)) return false;
    // The parent of "C:\A" is "C:", and that of "C:" is the empty string, so a drive not listed in
    // existing can never be made.
    size_t slash = path.rfind('\\');
    std::string parent = slash == std::string::npos ? "" : path.substr(0, slash);
    if (!existing.count(parent)) return false;
    existing.insert(path);
    return true;
  }
  std::function<bool(const std::string&)> maker() {
    // The function points back to this disk, which must outlive it.
    return [this](const std::string& path) { return Make(path); };
  }
};

TEST(MakePath, CreatesEveryMissingLevel) {
  FakeDisk disk{.existing = {"C:"}};
  EXPECT_TRUE(MakePath("C:\\A\\B\\C", disk.maker()));
  // The first two attempts fail for want of a parent, "C:\A" succeeds under "C:", and the last two
  // repeat the failed ones in reverse.
  EXPECT_EQ(disk.attempts, (std::vector<std::string>{"C:\\A\\B\\C", "C:\\A\\B", "C:\\A", "C:\\A\\B",
                                                     "C:\\A\\B\\C"}));
}

TEST(MakePath, OneAttemptWhenTheParentExistsAndFinalBackslashDropped) {
  FakeDisk disk{.existing = {"C:", "C:\\LMN"}};
  EXPECT_TRUE(MakePath("C:\\LMN\\ISSUE7\\", disk.maker()));
  EXPECT_EQ(disk.attempts, (std::vector<std::string>{"C:\\LMN\\ISSUE7"}));
}

TEST(MakePath, NothingCanBeMade) {
  FakeDisk disk;  // not even the drive
  EXPECT_FALSE(MakePath("Q:\\A\\B", disk.maker()));
  EXPECT_EQ(disk.attempts, (std::vector<std::string>{"Q:\\A\\B", "Q:\\A", "Q:"}));
  EXPECT_FALSE(MakePath("", FakeDisk().maker()));
}

TEST(MakePath, TheResultIsTheLastAttempt) {
  FakeDisk disk{.existing = {"C:"}, .refused = {"C:\\A\\B"}};  // say a file named B is in the way
  EXPECT_FALSE(MakePath("C:\\A\\B\\C", disk.maker()));
  // Levels made before the failure stay.
  EXPECT_TRUE(disk.existing.count("C:\\A"));
}

}  // namespace
}  // namespace installer
