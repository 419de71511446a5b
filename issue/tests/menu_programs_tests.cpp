// The menu with the issue's own programs: the viewer showing an article and a Noticeboard section
// under the item title and issue number it finds through the shell, the installer reading the
// catalogue at the tail of MENU.EXE, and the menu back after each.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "installer/installer_program.h"
#include "issue/issue_shell_program.h"
#include "issue/item_launch.h"
#include "platform/pc/headless_pc.h"
#include "tools/catalogue_manifest.h"
#include "viewer/viewer_program.h"

namespace issue {
namespace {

namespace fs = std::filesystem;

// One item in each group, so the keys are few: Enter starts the article, Down reaches the notice
// and End the installer.
constexpr const char* kMenuText =
    "issue 7\r\n"
    "group Articles\r\n"
    "article CARS.TXT | Cars of 1992 | What the motor shows promised\r\n"
    "group Noticeboard\r\n"
    "notice Swap Shop | Swap Shop | Readers' things for sale\r\n"
    "group Install\r\n"
    "install | Install programs | Copy the issue's programs to your hard disk\r\n";

constexpr const char* kCatalogue =
    "program LMN Issue Menu\n  file MENU.EXE 100\n"
    "program LMN Installer\n  file INSTALL.EXE 100\n"
    "program Article Viewer\n  file VIEWER.EXE 100\n";

// SetUp leaves the menu on the screen with the article chosen. Drive A: is a folder of the host,
// so a test can change its files and build another PC from the same programs and config.
class MenuProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process number and the test's name keep tests that run at the same time out of each
    // other's folders.
    drive_a = fs::temp_directory_path() /
              ("issue-programs-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(drive_a);
    fs::create_directories(drive_a);
    std::vector<std::string> warnings;
    // MENU.EXE is built with a real catalogue, since the installer reads it from there; the other
    // two are mere stubs on the disk, and what they do comes from the program table filled below.
    std::vector<uint8_t> menu = tools::ShellProgramFile(
        tools::CatalogueData(tools::ParseManifest(kCatalogue, "catalogue", {}, warnings)));
    std::ofstream(drive_a / "MENU.EXE", std::ios::binary)
        .write(reinterpret_cast<const char*>(menu.data()), menu.size());
    for (const char* name : {"VIEWER.EXE", "INSTALL.EXE"}) std::ofstream(drive_a / name) << "MZ";
    std::ofstream(drive_a / "MENU.TXT", std::ios::binary) << kMenuText;
    std::string article;
    for (int line = 1; line <= 60; ++line)
      article += "Line " + std::to_string(line) + " of the article about cars.\r\n";
    std::ofstream(drive_a / "CARS.TXT", std::ios::binary) << article;
    // 31 lines come before the SWAP SHOP heading, so it cannot be on top unless the viewer goes to
    // the section; the 30 after it leave text to show below.
    std::string board = "NOTICEBOARD\r\n";
    for (int line = 1; line <= 30; ++line)
      board += "Wanted: notice " + std::to_string(line) + "\r\n";
    board += "SWAP SHOP\r\nA 2400 baud modem, boxed.\r\n";
    for (int line = 1; line <= 30; ++line)
      board += "For sale: notice " + std::to_string(line) + "\r\n";
    std::ofstream(drive_a / "NOTICE.TXT", std::ios::binary) << board;

    AddIssueShell(programs);
    viewer::AddViewer(programs);
    installer::AddInstallerProgram(programs);
    config.pc.dos.drives = {{'A', drive_a, true}};
    config.pc.dos.current_drive = 'A';
    pc = std::make_unique<pc::HeadlessPc>(programs, config);
    pc->Start("A:\\MENU.EXE");
  }
  void TearDown() override {
    // The PC goes before the folder that serves as its drive.
    pc.reset();
    fs::remove_all(drive_a);
  }
  std::string Trimmed(int row, int column, int length) const {
    std::string text = pc->Text(row, column, length);
    // On an all-blank text find_last_not_of gives npos, and npos + 1 is 0, so the whole text goes.
    // Leading blanks stay, which keeps a check of the column exact.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int row = 1; row <= 25; ++row) rows.push_back(pc->Row(row));
    return rows;
  }

  fs::path drive_a;
  pc::dos::ProgramTable programs;
  pc::HeadlessPcConfig config;
  std::unique_ptr<pc::HeadlessPc> pc;
};

TEST_F(MenuProgramsTest, TheViewerShowsTheArticleUnderItsItemTitle) {
  auto menu = Rows();
  pc->Press("Enter");
  EXPECT_EQ(pc->Text(1, 2, 8), "LUMENARY");
  EXPECT_EQ(pc->Text(1, 71, 7), "ISSUE 7");
  EXPECT_EQ(Trimmed(4, 16, 40), "Cars of 1992");
  EXPECT_EQ(Trimmed(6, 14, 40), "Line 1 of the article about cars.");
  pc->Press("Esc");
  EXPECT_EQ(Rows(), menu) << "the menu is back as it was";
}

TEST_F(MenuProgramsTest, TheViewerOpensTheNoticeboardAtTheSection) {
  pc->Press("Down");
  // Taken after the move, because the description line changes with the choice.
  auto menu = Rows();
  pc->Press("Enter");
  EXPECT_EQ(Trimmed(4, 16, 40), "Swap Shop");
  EXPECT_EQ(Trimmed(6, 14, 40), "SWAP SHOP") << "the section's heading is the window's top line";
  pc->Press("Esc");
  EXPECT_EQ(Rows(), menu);
}

TEST_F(MenuProgramsTest, TheInstallerFindsTheShellAndItsCatalogue) {
  pc->Press("End");
  auto menu = Rows();
  pc->Press("Enter");
  EXPECT_EQ(pc->Text(1, 72, 7), "ISSUE 7");
  std::string screen;
  for (const std::string& row : Rows()) screen += row + "\n";
  EXPECT_EQ(screen.find("This program needs to be run from the LMN shell!"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("Article Viewer"), std::string::npos)
      << "the third catalogue entry is offered\n"
      << screen;
  // Looks before each key, so no Esc reaches the menu, where it would ask about leaving. The limit
  // of five lets an installer that will not close fail at the comparison below instead of looping
  // for ever.
  for (int i = 0; i < 5 && pc->Text(1, 3, 8) != "Lumenary"; ++i) pc->Press("Esc");
  EXPECT_EQ(Rows(), menu);
}

// A file the reader cannot show: under the menu its message and its "going back to menu" line
// stay until a key brings the menu back; the shell alone, with no menu to come, leaves the screen
// clear (the host says what was wrong) and ends with the reader's failing code.
TEST_F(MenuProgramsTest, TheReaderThatCannotShowItsFileLeavesNoMenuLineWithoutAMenu) {
  // SetUp's menu has already read the old MENU.TXT, so a new PC is needed to see this one.
  pc.reset();
  std::ofstream(drive_a / "MENU.TXT", std::ios::binary)
      << "issue 7\r\ngroup Articles\r\narticle NOSUCH.TXT | Lost | An article not on the disk\r\n";
  pc = std::make_unique<pc::HeadlessPc>(programs, config);
  pc->Start("A:\\MENU.EXE");
  const std::vector<std::string> menu = Rows();
  pc->Press("Enter");
  ASSERT_FALSE(pc->finished());
  EXPECT_EQ(pc->Text(1, 1, 23), "No matching files found");
  EXPECT_EQ(pc->Text(14, 27, 34), "One moment - going back to menu.. ");
  pc->Press("Space");
  EXPECT_EQ(Rows(), menu);

  std::ofstream(drive_a / "EMPTY.TXT").close();
  fs::create_directory(drive_a / "FOLDER");
  const std::vector<std::string> blank(25, std::string(80, ' '));
  // A missing file, one of no bytes, a folder and no name at all must end alike. No switch comes
  // first, so VIEWER.EXE is the program to start and the rest is its tail.
  for (const char* file : {" NOSUCH.TXT", " EMPTY.TXT", " FOLDER", ""}) {
    SCOPED_TRACE(file);
    pc = std::make_unique<pc::HeadlessPc>(programs, config);
    pc->Start("A:\\MENU.EXE", std::string(" VIEWER.EXE") + file);
    ASSERT_TRUE(pc->finished());
    EXPECT_EQ(pc->exit_code(), kViewerCannotShow);
    EXPECT_EQ(Rows(), blank);
    // Rows compares characters alone; this looks at the colour where the "One moment" line stood
    // under the menu, and 07h is the plain grey on black of a cleared text screen.
    EXPECT_EQ(pc->Attribute(14, 27), 0x07);
  }
}

}  // namespace
}  // namespace issue
