// Start-up, the screen, the option menu and the pick list, by keys and by mouse.
#include <gtest/gtest.h>

#include "installer/tests/installer_fixture.h"

namespace installer::testing {
namespace {

using MainMenuTest = InstallerTest;

TEST_F(MainMenuTest, WithoutTheShellOnlyAMessage) {
  StartWithoutShell();
  ASSERT_TRUE(finished());
  EXPECT_EQ(exit_code(), 0);
  EXPECT_EQ(Row(1).substr(0, 48), "This program needs to be run from the LMN shell!");
  // The colour is taken from the row's own first cell, so the row must be uniform but may have any
  // attribute.
  EXPECT_TRUE(RowIsBlank(2, 1, 80, Attr(2, 1)));
}

TEST_F(MainMenuTest, TheScreenAtStart) {
  Start({.issue = 7});
  ASSERT_FALSE(finished());
  EXPECT_TRUE(ScreenIs("installer/tests/screens/start.scr"));
}

TEST_F(MainMenuTest, AMonochromeAdapterShowsThePictureToo) {
  // Has to come before Start, which builds the PC from config_.
  config_.pc.machine.monochrome = true;
  Start();
  EXPECT_TRUE(ScreenIs("installer/tests/screens/monochrome.scr"));
}

TEST_F(MainMenuTest, KeysMoveAndWrapAndEscReturns) {
  Start();
  Press("Up");
  EXPECT_EQ(Attr(14, 16), 0x2F) << "Up from the first option wraps to the last";
  Press("Tab");
  EXPECT_EQ(Attr(8, 16), 0x2F) << "Tab from the last wraps to the first";
  Press("Down");
  EXPECT_EQ(Attr(10, 16), 0x2F);
  EXPECT_EQ(Attr(8, 16), 0x20);
  Press("Esc");
  ASSERT_TRUE(finished());
  EXPECT_EQ(exit_code(), 0);
}

TEST_F(MainMenuTest, ReturnToMainMenuEnds) {
  Start();
  ChooseOption(4);
  ASSERT_TRUE(finished());
  EXPECT_EQ(exit_code(), 0);
  // Text reads the screen saved as the installer returned; the check after it asks pc_ directly
  // and so sees what the shell did later.
  EXPECT_TEXT(1, 2, "Lumenary") << "the screen is not cleared";
  EXPECT_EQ(pc_->Row(1), std::string(80, ' ')) << "the shell alone clears it: no menu comes";
}

// Points are given as row, then column. A click on the exit spot leaves one level at a time: here
// it closes just the pick list, while from the menu it ends the program.
TEST_F(MainMenuTest, ClicksOnTheMenu) {
  Start();
  Click({10, 60});  // row 10, even inside the program list: "Copy Single Program"
  EXPECT_EQ(Attr(9, 52), 0x4F) << "the pick list is up, on its first entry";
  EXPECT_EQ(Char(7, 50), 0xDC);
  EXPECT_EQ(Attr(7, 50), 0x7F) << "the frame raised";
  Click({23, 5});  // the exit spot cancels the pick
  EXPECT_EQ(Attr(9, 52), 0x78);
  EXPECT_EQ(Attr(10, 16), 0x2F) << "back in the menu on option 2";
  Click({5, 40});  // no button on row 5
  EXPECT_FALSE(finished());
  Click({23, 30}, /*right=*/true);
  ASSERT_TRUE(finished());
}

TEST_F(MainMenuTest, ClickOnTheExitSpotEnds) {
  Start();
  Click({23, 10});
  ASSERT_TRUE(finished());
  EXPECT_EQ(exit_code(), 0);
}

// Two of the standard issue's six entries are hidden, so the list runs from entry 3 on row 9 to
// entry 6 on row 12.
TEST_F(MainMenuTest, PickListWrapsAndForgetsItsPickWhenCancelled) {
  Start();
  ChooseOption(1);  // Information: the pick list
  Press("Up");
  EXPECT_EQ(Attr(12, 52), 0x4F) << "Up on the first entry wraps to the last";
  Press("Down");
  EXPECT_EQ(Attr(9, 52), 0x4F) << "Down on the last wraps to the first";
  // Moves off the first entry before Esc; otherwise the last check could not tell a forgotten pick
  // from a kept one.
  Press("Down");
  Press("Esc");
  EXPECT_EQ(Attr(10, 52), 0x78);
  ChooseOption(1);
  EXPECT_EQ(Attr(9, 52), 0x4F) << "a cancelled pick starts again at entry 3";
}

TEST_F(MainMenuTest, ClicksInThePickList) {
  Start();
  ChooseOption(1);
  Click({13, 60});  // below the last program (row 12): ignored
  Click({10, 52});  // left of the click columns: ignored
  EXPECT_EQ(Attr(9, 52), 0x4F);
  Click({10, 75});  // Quickjot, entry 4 on row 10
  EXPECT_TEXT(9, 28, "QUICKJOT.EXE");
  // Enter closes the information window, which brings the pick list back.
  Press("Enter");
  EXPECT_EQ(Attr(10, 52), 0x4F) << "the pick is kept for the next one";
}

TEST_F(MainMenuTest, AnEmptyCatalogueOffersNothing) {
  // The data is the count word alone. It is written before Start, which then leaves this MENU.EXE
  // in place.
  WriteShellWithData(CatalogueBytes().Word(0).bytes());
  Start();
  EXPECT_EQ(Char(9, 52), 0xDB) << "the bare panel where titles would be";
  EXPECT_EQ(Attr(9, 52), 0x07);
  ChooseOption(1);  // the pick list has nothing and is cancelled at once
  EXPECT_FALSE(finished());
  ChooseOption(4);
  EXPECT_TRUE(finished());
}

TEST_F(MainMenuTest, ACatalogueThatEndsShortIsARuntimeError) {
  // The count promises nine entries but one follows, so the read runs out of data at the second.
  WriteShellWithData(CatalogueBytes().Word(9).Entry("Only", "ONE.EXE", 1, 1, 0, 0, 0).bytes());
  Start();
  ASSERT_TRUE(finished());
  EXPECT_EQ(exit_code(), 100);
  bool reported = false;
  // The message may stand on any row, so all 25 are searched; rfind from position 0 matches only
  // at the start of a row.
  for (int row = 1; row <= 25; ++row)
    reported |= Row(row).rfind("Runtime error 100 at 0001:00BC.", 0) == 0;
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace installer::testing
