// The reader in a real terminal: build/bin/viewer on a generated article given by its host path,
// PgDn, a find through the text-entry prompts (--entry; the Noticeboard's find needs the issue
// shell, which a viewer started from Linux does not have), P with the printer file checked, Esc.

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
      out << (i == 90 ? "A report of Blue Skies over the coast." : "Paragraph line " + std::to_string(i)) << "\r\n";
    }
  }
  fs::path printer = root / "printer.out";

  TmuxSession session({"sh", "-c",
                       "cd '" + root.string() + "' && '" + VIEWER_EXECUTABLE + "' --entry --lpt1=file:" +
                           printer.string() + " '" + article.string() + "'; echo \"exit=$?\"; sleep 600"});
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
  std::vector<std::string> screen = session.Screen();
  EXPECT_NE(screen[5].find("A report of Blue Skies over the coast."), std::string::npos) << session.ScreenText();

  session.SendKeys({"p"});
  ASSERT_TRUE(session.WaitForText("Paragraph line 1 ")) << session.ScreenText();  // back at the top
  std::string printed;
  for (int tries = 0; tries < 50 && printed.size() < 120 * 20; ++tries) {
    std::ifstream in(printer, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    printed = bytes.str();
    if (printed.size() < 120 * 20) usleep(100000);
  }
  EXPECT_EQ(printed.rfind("\r\n\r\n\r\n\r\n\r\n     Paragraph line 1\r\r\n", 0), 0u) << printed.substr(0, 80);
  EXPECT_NE(printed.find("     A report of Blue Skies over the coast.\r\r\n"), std::string::npos);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 2);

  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("exit=0")) << session.ScreenText();
  EXPECT_EQ(session.ScreenText().find("LUMENARY"), std::string::npos) << session.ScreenText();
  fs::remove_all(root);
}

}  // namespace
}  // namespace viewer
