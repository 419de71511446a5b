// lumenary-make-issue as a user runs it: the example folder of doc/making-an-issue.md made into an
// issue and read through its menu in a real terminal, the demo issue made the same way, and
// mistakes in a folder reported with the file and line they are in.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lumenary/tests/menu_steps.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using lumenary::e2e::ChooseMenuItem;
using lumenary::e2e::GiveCallzoneItsDisk;
using lumenary::e2e::RunProgram;
using lumenary::e2e::TmuxSession;

const fs::path kExample = fs::path(LUMENARY_SOURCE_DIR) / "doc" / "example-issue";

// Reads in binary mode, so CR LF pairs and a trailing 1Ah come through unchanged. A file that
// cannot be opened reads as an empty string rather than as an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test its own writable copy of the example under folder_/source. Tests put what they
// make beside it in folder_, so edits never reach the source tree and one removal clears
// everything.
class MakeIssue : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = lumenary::testing::MakeTempFolder("lumenary_make_issue");
    fs::copy(kExample, folder_ / "source", fs::copy_options::recursive);
  }
  void TearDown() override {
    // The error_code overload keeps a failed clean-up from throwing out of TearDown. folder_ is
    // still empty when SetUp failed before assigning it.
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }

  // Runs the tool; its exit status, and what it printed on both outputs.
  int Make(const fs::path& source, const fs::path& out, std::string* output = nullptr) const {
    // Starts at -1 so that a run that never sets it cannot pass for success. The shell is there
    // for 2>&1, which brings error messages into the captured text. Both paths stand in single
    // quotes, so neither may contain one.
    int status = -1;
    const std::string printed = RunProgram(
        {"sh", "-c",
         "'" LUMENARY_MAKE_ISSUE "' '" + source.string() + "' '" + out.string() + "' 2>&1"},
        &status);
    if (output) *output = printed;
    return status;
  }

  // Replaces the first line of a source file that starts with `line_start` by `replacement`
  // (which may hold several lines); an empty start appends the replacement.
  void Edit(const std::string& file, const std::string& line_start,
            const std::string& replacement) const {
    const fs::path path = folder_ / "source" / file;
    std::string text = ReadFile(path);
    if (line_start.empty()) {
      // Relies on the file already ending in a newline; otherwise the new text would join its last
      // line.
      text += replacement + "\n";
    } else {
      // The leading newline ties the match to the start of a line, which also means the very first
      // line of a file can't be picked.
      const size_t at = text.find("\n" + line_start);
      // A fatal assertion leaves only Edit, not the test that called it, and the file then stays
      // as it was.
      ASSERT_NE(at, std::string::npos) << file << ": " << line_start;
      // `at` is the newline before the line, so at + 1 is its first character, and the length
      // stops short of the next newline. In "a\nbc\nd" with start "b", at is 1, the next newline
      // is 4, and 4 - 1 - 1 = 2 characters, "bc", are replaced. On a last line without a newline
      // the length is huge and replace() cuts it at the end of the text.
      text.replace(at + 1, text.find('\n', at + 1) - at - 1, replacement);
    }
    // The temporary stream is closed at the end of this statement, so the tool, run afterwards,
    // sees the whole text.
    std::ofstream(path, std::ios::binary) << text;
  }

  fs::path folder_;
};

// The demo issue's folder makes the disks the build makes, MENU.EXE with its catalogue included.
TEST_F(MakeIssue, TheDemoIssuesFolderMakesTheBuiltDisks) {
  std::string output;
  ASSERT_EQ(Make(fs::path(LUMENARY_SOURCE_DIR) / "data" / "issue", folder_ / "demo", &output), 0)
      << output;
  // Walking the built disk finds files that are absent or different in the new one; the count
  // after the loop finds extra ones.
  for (const char* disk : {"DISK1", "DISK2"}) {
    const fs::path built = fs::path(LUMENARY_BUILT_ISSUE) / disk;
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(built)) {
      // Compared inside EXPECT_TRUE, so a mismatch prints the path and not two whole binary files.
      EXPECT_TRUE(ReadFile(folder_ / "demo" / disk / entry.path().filename()) ==
                  ReadFile(entry.path()))
          << entry.path();
      ++files;
    }
    EXPECT_EQ(files, static_cast<size_t>(
                         std::distance(fs::directory_iterator(folder_ / "demo" / disk), {})));
  }
  // On success the tool prints the command line that starts the issue it has just made.
  EXPECT_NE(output.find("lumenary --issue=" + (folder_ / "demo").string()), std::string::npos)
      << output;
}

TEST_F(MakeIssue, MistakesAreReportedWithTheirPlace) {
  struct Case {
    std::string file, line_start, replacement;
    // Looked for anywhere in the output, so a case may give only the start of a message:
    // "MENU.TXT:3: " checks the place and leaves the wording open.
    std::string reported;  // what the tool says, after the folder's path
  };
  const Case cases[] = {
      {"disks.txt", "1 VIEWER.EXE", "1 VIEWER.EXE   program 93184\n1 EDIT.EXE program 4000",
       "disks.txt:10: the PC has no program EDIT.EXE; an issue's programs are CALLZONE.EXE, INSTALL.EXE, QUICKJOT.EXE, VIEWER.EXE"},
      {"disks.txt", "1 GARDEN.TXT", "1 garden.txt text GARDEN.TXT",
       "disks.txt:10: garden.txt is not a DOS 8.3 name in capitals"},
      {"disks.txt", "1 GARDEN.TXT", "1 GARDEN.TXT text ROSES.TXT",
       "disks.txt:10: cannot make GARDEN.TXT from ROSES.TXT"},
      {"disks.txt", "1 MENU.TXT", "2 MENU.TXT text MENU.TXT",
       "disks.txt: MENU.TXT, the menu, has to be on disk 1"},
      {"disks.txt", "1 MENU.TXT", "1 MENU.TXT text MENU.TXT\n1 MENU.EXE program 9000",
       "disks.txt:8: MENU.EXE is written from catalogue.txt; leave it out"},
      {"disks.txt", "", "2 EXTRA.TXT copy GARDEN.TXT",
       "disks.txt:20: EXTRA.TXT is on disk 2 but in no program of the catalogue"},
      {"disks.txt", "2 CALLZONE.EXE", "2 CALLZONE.EXE program 400000",
       "disk 2 needs 414 clusters and 7 entries; a 360 K floppy has 354 and 112"},
      {"catalogue.txt", "  with NOTICE.TXT", "  with NOTICE.TXT 12",
       "catalogue.txt: \"The Articles\": NOTICE.TXT is 12 bytes in the catalogue and 238 on disk 1"},
      {"catalogue.txt", "  with UT_TIME.HLP", "  with UT_TIME.HLP\n  with GARDEN.TXT",
       "catalogue.txt: \"Callzone Phone & Time\": GARDEN.TXT is not on disk 2"},
      {"catalogue.txt", "  with STATCOD1.DAT", "  with STATCOD2.DAT",
       "catalogue.txt:18: no size given, and no file STATCOD2.DAT on the issue's disks to take it from"},
      {"catalogue.txt", "program Installer",
       "program Setup\n  file SETUP.EXE 100\nprogram Installer",
       "catalogue.txt: program 2 has to be INSTALL.EXE: the installer lists the programs from the third on"},
      {"MENU.TXT", "issue 3", "issue three", "MENU.TXT:3: "},
      {"MENU.TXT", "group Programs", "article ROSES.TXT | Roses | Old roses\ngroup Programs",
       "MENU.TXT: the item \"Roses\" reads ROSES.TXT, which is not on disk 1"},
      {"MENU.TXT", "program CALLZONE.EXE", "program CZ.EXE | Callzone | Codes",
       "MENU.TXT: the item \"Callzone\" starts CZ.EXE, which is on neither disk"},
      {"MENU.TXT", "notice Seed Swap", "notice Bulbs | Bulbs | Bulbs wanted",
       "NOTICE.TXT: no heading for the Noticeboard section \"Bulbs\" of MENU.TXT"},
      {"NOTICE.TXT", "Notices from members", "Notices from members, and the seed swap news. To add",
       "NOTICE.TXT:3: the section \"Seed Swap\" would open here"},
      {"GARDEN.TXT", "", "This line is far too long for the viewer's reading window of it",
       "GARDEN.TXT:26: the line is 63 columns wide; the viewer's window shows 61"},
      {"disks.txt", "1 GARDEN.TXT", "1 GARDEN.TXT copy GARDEN.TXT",
       "GARDEN.TXT:1: the line ends with a bare LF; DOS text ends lines with CR LF (use `text`, not `copy`)\n"
       "lumenary-make-issue: 1 problem"},
      {"GARDEN.TXT", "", "Caf\xC3\xA9 society",
       "GARDEN.TXT:26: byte C3h in column 4: write articles in plain ASCII"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + ": " + c.replacement);
    // Starts again from a fresh copy, or the mistakes of earlier cases would pile up and be
    // reported too.
    fs::remove_all(folder_ / "source");
    fs::copy(kExample, folder_ / "source", fs::copy_options::recursive);
    Edit(c.file, c.line_start, c.replacement);
    std::string output;
    EXPECT_EQ(Make(folder_ / "source", folder_ / "out", &output), 1);
    EXPECT_NE(output.find(c.reported), std::string::npos) << output;
  }
}

TEST_F(MakeIssue, AFolderWithOtherThingsInItIsLeftAlone) {
  // DISK1 alone is what an earlier run could have left; letter.txt beside it is what makes the
  // tool refuse.
  fs::create_directories(folder_ / "out" / "DISK1");
  std::ofstream(folder_ / "out" / "letter.txt") << "mine";
  std::string output;
  EXPECT_EQ(Make(folder_ / "source", folder_ / "out", &output), 1);
  EXPECT_NE(output.find("holds other things than an issue's disks"), std::string::npos) << output;
  EXPECT_EQ(ReadFile(folder_ / "out" / "letter.txt"), "mine");
  // What an earlier run made is written afresh.
  fs::remove(folder_ / "out" / "letter.txt");
  // A stray file inside a disk folder doesn't stop the tool: the folder's old contents go, and
  // only files next to the disk folders are protected.
  std::ofstream(folder_ / "out" / "DISK1" / "OLD.TXT") << "old";
  ASSERT_EQ(Make(folder_ / "source", folder_ / "out", &output), 0) << output;
  EXPECT_FALSE(fs::exists(folder_ / "out" / "DISK1" / "OLD.TXT"));
}

// The example made into an issue and run: its menu, an article opened from it, the Noticeboard
// section at its heading, and Callzone from disk 2 after the disk is changed.
TEST_F(MakeIssue, TheExampleRunsAndItsArticleOpensFromTheMenu) {
  int status = -1;
  // Without tmux the status is not 0, whether the run fails or leaves the -1, and the test is
  // skipped.
  RunProgram({"tmux", "-V"}, &status);
  if (status != 0) GTEST_SKIP() << "tmux is not installed";
  std::string output;
  ASSERT_EQ(Make(folder_ / "source", folder_ / "issue", &output), 0) << output;
  // The shell outlives the program: it prints the exit status for the last check, and the sleep
  // keeps the terminal open long enough to read it. HOME and the XDG folders point into folder_,
  // so the user's own settings and saved state play no part.
  TmuxSession session({"sh", "-c",
                       "cd '" + folder_.string() + "' && '" LUMENARY_EXECUTABLE "' --issue='" +
                           (folder_ / "issue").string() + "'; echo \"exit=$?\"; sleep 600"},
                      {.environment = {"XDG_DATA_HOME=" + (folder_ / "data").string(),
                                       "XDG_STATE_HOME=" + (folder_ / "state").string(),
                                       "SHELL=/bin/sh", "HOME=" + folder_.string()}});
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.WaitForText("Issue 3")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForText("Seeds to sow now, and the club's seed swap"))
      << session.ScreenText();
  // Enter acts on the item the bar starts on, whose description was just awaited.
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("SPRING IN THE GARDEN")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForText("work, and the cold frames can stay open"))
      << session.ScreenText();
  session.SendKeys({"Escape"});
  // Waits for the menu to be back before sending more keys, which the article's window could
  // otherwise take.
  ASSERT_TRUE(session.WaitForText("Seeds to sow now, and the club's seed swap"))
      << session.ScreenText();
  ASSERT_TRUE(ChooseMenuItem(session, "Seeds offered and wanted by members"))
      << session.ScreenText();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Offered: runner beans")) << session.ScreenText();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Spring in the garden")) << session.ScreenText();

  // Callzone is on disk 2, with the shipped tables: the menu asks for the disk, which the prefix
  // key puts in.
  ASSERT_TRUE(ChooseMenuItem(session, "Telephone codes and the time all over the world"))
      << session.ScreenText();
  session.SendKeys({"Enter"});
  // The helper's assertions only return from the helper; this wrapper ends the test when one of
  // them fails, instead of sending keys to the wrong screen.
  ASSERT_NO_FATAL_FAILURE(GiveCallzoneItsDisk(session));
  ASSERT_TRUE(session.WaitForText("Eastern Time"))
      << "the shipped TIMEZONE.CFG: " << session.ScreenText();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Spring in the garden")) << session.ScreenText();
  // Escape in the menu itself asks before leaving, unlike the Escapes above, which return to it
  // from a program. The "y" ends the program and lets the shell print its status.
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Leave the Lumenary menu?")) << session.ScreenText();
  session.SendKeys({"y"});
  EXPECT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
}

}  // namespace
