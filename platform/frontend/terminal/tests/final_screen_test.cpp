/*
 * Checks the text that leaves the PC's last screen in the user's shell. The tests fill a
 * DisplayView, feed what FinalScreen returns to an emulated terminal and read back its cells and
 * cursor. ScreenIsBlank is asked about the same views, so that its answer agrees with whether any
 * text comes out.
 */
#include "platform/frontend/terminal/final_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/frontend/terminal/tests/vterm_screen.h"

namespace pc::terminal {
namespace {

using testing::VtermScreen;

void Put(DisplayView& view, int row, int column, const std::string& text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) {
    view.At(row, column + static_cast<int>(i)) = {static_cast<uint8_t>(text[i]), attribute};
  }
}

TEST(FinalScreen, PrintsTheRowsDownToTheLastOneThatShowsSomething) {
  DisplayView view;
  Put(view, 0, 0, "Hello", 0x07);
  Put(view, 2, 4, "World", 0x1E);
  // The cursor lies far below the last text; the prompt landing on row 4 shows that it adds no
  // printed rows.
  view.cursor.row = 20;
  const std::string text = FinalScreen(view, {});

  VtermScreen terminal(25, 80);
  terminal.Feed("$ prompt\r\n");
  terminal.Feed(text);
  EXPECT_EQ(terminal.RowText(0), "$ prompt");
  EXPECT_EQ(terminal.RowText(1), "Hello");
  EXPECT_EQ(terminal.RowText(2), "");
  EXPECT_EQ(terminal.RowText(3), "    World");
  EXPECT_EQ(terminal.cursor_row(), 4) << "the shell's prompt comes right below";
  EXPECT_EQ(terminal.cursor_column(), 0);
  EXPECT_EQ(terminal.At(1, 0).foreground, -1) << "plain text keeps the terminal's own colours";
  // Attribute 0x1E is colour 14 on colour 1; swapping the red and blue bits gives ANSI 11 on 4.
  EXPECT_EQ(terminal.At(3, 4).foreground, 11);
  EXPECT_EQ(terminal.At(3, 4).background, 4);
  EXPECT_EQ(terminal.At(3, 9).background, -1) << "the row's blank end is not printed";
}

TEST(FinalScreen, ColouredBlanksStayAndBlankScreensPrintNothing) {
  DisplayView view;
  EXPECT_TRUE(ScreenIsBlank(view));
  EXPECT_EQ(FinalScreen(view, {}), "");

  view.At(1, 79).attribute = 0x10;  // a blue blank at the end of row 1
  EXPECT_FALSE(ScreenIsBlank(view));
  VtermScreen terminal(25, 80);
  terminal.Feed(FinalScreen(view, {}));
  EXPECT_EQ(terminal.At(1, 79).background, 4);
  EXPECT_EQ(terminal.At(1, 78).background, -1);

  DisplayView graphics;
  graphics.text_mode = false;
  // Characters left in the cells count for nothing outside text mode.
  Put(graphics, 0, 0, "ignored", 0x07);
  EXPECT_TRUE(ScreenIsBlank(graphics));
  EXPECT_EQ(FinalScreen(graphics, {}), "");
}

}  // namespace
}  // namespace pc::terminal
