/*
 * Pins how the installer reads and builds DOS paths as plain text, from the offered destination to
 * source and target names and full paths. No disk is touched: the one outside fact, each drive's
 * current directory, comes in as a function.
 */
#include "installer/path_text.h"

#include <gtest/gtest.h>

namespace installer {
namespace {

TEST(PathText, DefaultDestinationCarriesTheIssueNumber) {
  EXPECT_EQ(DefaultDestination(7), "C:\\LMN7");
  EXPECT_EQ(DefaultDestination(42), "C:\\LMN42");
  EXPECT_EQ(DefaultDestination(255), "C:\\LMN255");
}

// In code page 437 the y with diaeresis, 0x98, has no capital and becomes a plain Y. The
// underscore ends the escape \xE1, which would otherwise take the digit 1 as part of the number.
TEST(PathText, UpperCaseInCodePage437) {
  EXPECT_EQ(UpperCasePath("d:\\work"), "D:\\WORK");
  // a circumflex has no capital of its own, a diaeresis has; n tilde; c cedilla; others kept.
  EXPECT_EQ(UpperCasePath("\x83\x84\xA4\x87\x98\xE1_1"), "A\x8E\xA5\x80Y\xE1_1");
}

TEST(PathText, TwoDrivesFromTheProgramPath) {
  struct Case {
    const char* path;
    const char* start;
    const char* other;
  } cases[] = {{"A:\\INSTALL.EXE", "A:", "B:"},
               {"b:\\INSTALL.EXE", "b:", "A:"},
               {"D:\\LMN\\INSTALL.EXE", "D:", ""}};
  // The start drive keeps the case it was typed in, and only A and B have a partner; from D the
  // other drive is empty.
  for (const Case& c : cases) {
    SourceDrives drives = TwoDrivesFrom(c.path);
    EXPECT_TRUE(drives.two_drives);
    EXPECT_EQ(drives.start_drive, c.start) << c.path;
    EXPECT_EQ(drives.other_drive, c.other) << c.path;
  }
}

TEST(PathText, SourceAndDestinationNames) {
  SourceDrives one_drive;
  EXPECT_EQ(SourceName(one_drive, 2, "VIEWER.EXE"), "VIEWER.EXE");
  SourceDrives from_a = TwoDrivesFrom("A:\\INSTALL.EXE");
  EXPECT_EQ(SourceName(from_a, 1, "VIEWER.EXE"), "A:\\VIEWER.EXE");
  EXPECT_EQ(SourceName(from_a, 2, "VIEWER.EXE"), "B:\\VIEWER.EXE");
  // With no other drive only the backslash is left before the name, which means the root of the
  // current drive.
  EXPECT_EQ(SourceName(TwoDrivesFrom("D:\\INSTALL.EXE"), 2, "VIEWER.EXE"), "\\VIEWER.EXE");
  EXPECT_EQ(DestinationName("C:\\LMN7", "VIEWER.EXE"), "C:\\LMN7\\VIEWER.EXE");
  EXPECT_EQ(DestinationName("C:", "VIEWER.EXE"), "C:\\VIEWER.EXE");
}

TEST(PathText, FinalBackslashAndDriveNumber) {
  EXPECT_EQ(WithoutFinalBackslash("C:\\LMN42\\"), "C:\\LMN42");
  // Even a root loses its backslash, as DestinationName puts one in itself: "C:" gives
  // "C:\VIEWER.EXE".
  EXPECT_EQ(WithoutFinalBackslash("C:\\"), "C:");
  EXPECT_EQ(WithoutFinalBackslash(""), "");
  EXPECT_EQ(DriveNumberOf("C:\\LMN"), 3);
  EXPECT_EQ(DriveNumberOf("A:"), 1);
  EXPECT_EQ(DriveNumberOf("D:\\WORK"), 4);
}

TEST(PathText, AbsolutePathAsDosResolvesIt) {
  // Directories come without drive or leading backslash; the empty string is the root.
  auto current = [](char drive) { return drive == 'C' ? std::string("LMN12") : std::string(); };
  EXPECT_EQ(AbsolutePath("MENU.EXE", 'C', current), "C:\\LMN12\\MENU.EXE");
  EXPECT_EQ(AbsolutePath("c:\\lmn12\\menu.exe", 'A', current), "C:\\LMN12\\MENU.EXE");
  // A drive without a backslash is relative to that drive's own directory, even while A is
  // current.
  EXPECT_EQ(AbsolutePath("C:menu.exe", 'A', current), "C:\\LMN12\\MENU.EXE");
  EXPECT_EQ(AbsolutePath("\\MENU.EXE", 'C', current), "C:\\MENU.EXE");
  EXPECT_EQ(AbsolutePath("C:\\LMN12\\.\\SUB\\..\\MENU.EXE", 'A', current), "C:\\LMN12\\MENU.EXE");
  EXPECT_EQ(AbsolutePath("A:\\", 'C', current), "A:");
  EXPECT_EQ(AbsolutePath("B:\\X", 'C', current), "B:\\X");
}

}  // namespace
}  // namespace installer
