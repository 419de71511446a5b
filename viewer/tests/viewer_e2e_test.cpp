// The reader in a real terminal: build/bin/viewer on a generated article given by its host path,
// PgDn, a find through the text-entry prompts (--entry), P with the printer file checked, Esc; and
// in the whole issue (build/bin/lumenary), where the issue shell starts it, a Noticeboard section
// found at the start, paged and printed, and the menu back after Esc.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/tmux_session.h"

namespace viewer {
namespace {

namespace fs = std::filesystem;
using lumenary::e2e::RunProgram;
using lumenary::e2e::TmuxSession;

// The printer's file once it holds `last` (the printing goes on after the screen shows it began).
std::string ReadOnceItHolds(const fs::path& path, const std::string& last) {
  std::string bytes;
  for (int tries = 0; tries < 50 && bytes.find(last) == std::string::npos; ++tries) {
    if (tries > 0) usleep(100000);
    std::ifstream in(path, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    bytes = read.str();
  }
  return bytes;
}

TEST(ViewerEndToEnd, AnArticlePagedSearchedPrintedAndLeft) {
  int status = -1;
  RunProgram({"tmux", "-V"}, &status);
  if (status != 0) GTEST_SKIP() << "tmux is not installed";

  fs::path root = fs::temp_directory_path() / ("viewer-e2e-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "articles");
  fs::path article = root / "articles" / "weather.txt";
  {
    std::ofstream out(article, std::ios::binary);
    for (int i = 1; i <= 120; ++i) {
      out << (i == 90 ? "A report of Blue Skies over the coast."
                      : "Paragraph line " + std::to_string(i))
          << "\r\n";
    }
  }
  fs::path printer = root / "printer.out";

  TmuxSession session({"sh", "-c",
                       "cd '" + root.string() + "' && '" + VIEWER_EXECUTABLE +
                           "' --entry --lpt1=file:" + printer.string() + " '" + article.string() +
                           "'; echo \"exit=$?\"; sleep 600"});
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.WaitForText("Paragraph line 1")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForText("LUMENARY")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForText("weather.txt")) << session.ScreenText();

  session.SendKeys({"PageDown"});
  ASSERT_TRUE(session.WaitForText("Paragraph line 33")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForNoText("Paragraph line 16 ")) << session.ScreenText();

  session.SendKeys({"C-q", "C-f"});
  ASSERT_TRUE(session.WaitForText("Search for:")) << session.ScreenText();
  session.SendText("blue skies");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Options:")) << session.ScreenText();
  session.SendText("u");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("PgUp, PgDn to move through text")) << session.ScreenText();
  // The prompt gives its row back before the find moves the text.
  EXPECT_TRUE(session.WaitForTextOnRow(5, "A report of Blue Skies over the coast."))
      << session.ScreenText();

  session.SendKeys({"p"});
  ASSERT_TRUE(session.WaitForText("Paragraph line 1 ")) << session.ScreenText();  // back at the top
  std::string printed = ReadOnceItHolds(printer, "     Paragraph line 120\r");
  EXPECT_EQ(printed.rfind("\r\n\r\n\r\n\r\n\r\n     Paragraph line 1\r\r\n", 0), 0u)
      << printed.substr(0, 80);
  EXPECT_NE(printed.find("     A report of Blue Skies over the coast.\r\r\n"), std::string::npos);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 2);

  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  EXPECT_EQ(session.ScreenText().find("LUMENARY"), std::string::npos) << session.ScreenText();
  fs::remove_all(root);
}

TEST(ViewerEndToEnd, ANoticeboardSectionFromTheIssueMenuOpensAtItsHeading) {
  int status = -1;
  RunProgram({"tmux", "-V"}, &status);
  if (status != 0) GTEST_SKIP() << "tmux is not installed";
  fs::path lumenary =
      fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "lumenary";
  if (!fs::exists(lumenary)) GTEST_SKIP() << "no " << lumenary;

  fs::path root = fs::temp_directory_path() / ("viewer-e2e-issue-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  fs::path printer = root / "printer.out";
  TmuxSession session({"sh", "-c",
                       "cd '" + root.string() + "' && '" + lumenary.string() +
                           "' --lpt1=file:" + printer.string() + "; echo \"exit=$?\"; sleep 600"},
                      {.environment = {"XDG_DATA_HOME=" + (root / "data").string(),
                                       "XDG_STATE_HOME=" + (root / "state").string(),
                                       "SHELL=/bin/sh", "HOME=" + root.string()}});
  ASSERT_TRUE(session.WaitForText("Swap Shop")) << session.ScreenText();
  // The Noticeboard's second item, after the seven articles, three programs and the whole board.
  for (int i = 0; i < 11; ++i) session.SendKeys({"Down"});
  ASSERT_TRUE(session.WaitForText("Readers' things for sale")) << session.ScreenText();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("ISSUE 12")) << session.ScreenText();
  // The reader shows the board's first page (the heading is on it) before its title and the find
  // that brings the heading to the top.
  ASSERT_TRUE(session.WaitForTextOnRow(3, "Swap Shop")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForTextOnRow(5, "SWAP SHOP")) << session.ScreenText();
  std::vector<std::string> screen = session.Screen();
  EXPECT_NE(screen[3].find("Swap Shop"), std::string::npos)
      << session.ScreenText();  // the title bar
  EXPECT_NE(screen[5].find("SWAP SHOP"), std::string::npos)
      << session.ScreenText();  // the top line

  session.SendKeys({"PageDown"});
  ASSERT_TRUE(session.WaitForNoText("SWAP SHOP")) << session.ScreenText();
  session.SendKeys({"p"});
  ASSERT_TRUE(session.WaitForText("THE NOTICEBOARD")) << session.ScreenText();  // the top again
  std::string printed = ReadOnceItHolds(printer, "     section you want on the envelope.");
  EXPECT_EQ(printed.rfind("\r\n\r\n\r\n\r\n\r\n     THE NOTICEBOARD\r", 0), 0u)
      << printed.substr(0, 80);
  EXPECT_NE(printed.find("     SWAP SHOP\r"), std::string::npos);

  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Lumenary  the magazine on disk")) << session.ScreenText();
  fs::remove_all(root);
}

// What cannot be shown is said on the terminal once the PC has ended, with a failing status; a
// name with blanks is one file, and options go after the file too.
TEST(ViewerEndToEnd, WhatCannotBeShownIsSaidAfterThePcEnds) {
  int status = -1;
  RunProgram({"tmux", "-V"}, &status);
  if (status != 0) GTEST_SKIP() << "tmux is not installed";
  fs::path root = fs::temp_directory_path() / ("viewer-e2e-errors-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "folder");
  std::ofstream(root / "empty.txt").close();
  std::ofstream(root / "secret.txt") << "hidden\r\n";
  fs::permissions(root / "secret.txt", fs::perms::none);
  std::ofstream(root / "with space.txt") << "the text with a blank in its name\r\n";
  auto run = [&](const std::string& arguments) {
    return TmuxSession({"sh", "-c",
                        "cd '" + root.string() + "' && '" + VIEWER_EXECUTABLE + "' " + arguments +
                            "; echo \"exit=$?\"; sleep 600"},
                       {.environment = {"XDG_DATA_HOME=" + (root / "data").string(),
                                        "XDG_STATE_HOME=" + (root / "state").string()}});
  };
  const struct {
    std::string arguments;
    std::string message;
    const char* exit;
  } cases[] = {
      {"NOSUCH.TXT", "viewer: NOSUCH.TXT: no such file", "exit=66"},
      {"empty.txt", "viewer: empty.txt: the file is empty", "exit=66"},
      {"folder", "viewer: folder: is a folder, not a file", "exit=66"},
      {"secret.txt", "viewer: secret.txt: cannot be read (permission denied)", "exit=66"},
      {"", "viewer: no FILE given", "exit=2"},
      {"one.txt two.txt", "viewer: one FILE at a time, not 2", "exit=2"},
      {"--heap=4K 'with space.txt'", "viewer: Insufficient memory for the reader (see --heap)",
       "exit=8"},
  };
  for (const auto& c : cases) {
    if (c.arguments == "secret.txt" && ::geteuid() == 0) continue;  // root reads any file
    TmuxSession session = run(c.arguments);
    ASSERT_TRUE(session.WaitForText(c.exit)) << c.arguments << "\n" << session.ScreenText();
    EXPECT_NE(session.ScreenText().find(c.message), std::string::npos) << c.arguments << "\n"
                                                                       << session.ScreenText();
  }
  {
    TmuxSession session = run("'with space.txt' --entry");
    ASSERT_TRUE(session.WaitForText("the text with a blank in its name")) << session.ScreenText();
    session.SendKeys({"C-q", "C-f"});
    ASSERT_TRUE(session.WaitForText("Search for:"))
        << "--entry after the file works: " << session.ScreenText();
    session.SendKeys({"Escape"});
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  }
  fs::permissions(root / "secret.txt", fs::perms::owner_all);
  fs::remove_all(root);
}

}  // namespace
}  // namespace viewer
