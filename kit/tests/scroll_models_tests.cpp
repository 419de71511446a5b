/*
 * Checks the window arithmetic of two scrolling models: ListScroll, which moves a bar over items
 * shown in a fixed number of rows, and PagerScroll, which moves the text itself. Items and lines
 * count from 1 but bar rows from 0, so the selected item is the first one shown plus the bar. A
 * move answers with a signal that tells whether it ran into an end or found nothing.
 */
#include "kit/scroll_models.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

// The state list: 56 items in 19 rows.
class StateListWindow : public ::testing::Test {
 protected:
  ListScroll window{56, 19};
};

TEST_F(StateListWindow, End_ShowsLastNineteenWithBarOnLastItem) {
  window.End();
  // 56 - 19 + 1 = 38, with the bar in row 18, the last of rows 0 to 18.
  EXPECT_EQ(window.first(), 38);
  EXPECT_EQ(window.last(), 56);
  EXPECT_EQ(window.bar(), 18);
  EXPECT_EQ(window.selected(), 56);
  EXPECT_EQ(window.Down(), ScrollSignal::kAtBottom);
  EXPECT_EQ(window.selected(), 56);
  // Up moves the bar without scrolling.
  EXPECT_EQ(window.Up(), ScrollSignal::kNone);
  EXPECT_EQ(window.first(), 38);
  EXPECT_EQ(window.bar(), 17);
  EXPECT_EQ(window.selected(), 55);
}

TEST_F(StateListWindow, DownScrollsOneLineWithBarOnBottomRowAndEndStillWorks) {
  // Eighteen steps bring the bar to row 18 on item 19; the other two scroll the window from 1 to
  // 3.
  for (int i = 0; i < 20; ++i) window.Down();
  EXPECT_EQ(window.selected(), 21);
  EXPECT_EQ(window.first(), 3);
  EXPECT_EQ(window.bar(), 18);
  window.End();
  EXPECT_EQ(window.selected(), 56);
  EXPECT_EQ(window.first(), 38);
}

TEST_F(StateListWindow, UpAndHomeAtTopChimeAndHomeReturnsToTop) {
  EXPECT_EQ(window.Up(), ScrollSignal::kAtTop);
  EXPECT_EQ(window.Home(), ScrollSignal::kAtTop);
  window.End();
  // Eighteen steps bring the bar up to row 0 on item 38; the nineteenth scrolls the window to 37.
  for (int i = 0; i < 19; ++i) window.Up();
  EXPECT_EQ(window.selected(), 37);
  EXPECT_EQ(window.first(), 37);
  EXPECT_EQ(window.bar(), 0);
  EXPECT_EQ(window.Home(), ScrollSignal::kNone);
  EXPECT_EQ(window.selected(), 1);
  EXPECT_EQ(window.first(), 1);
}

TEST_F(StateListWindow, LetterJumpPutsItemOnTopOrShowsLastWindowFull) {
  EXPECT_EQ(window.JumpTo(30), ScrollSignal::kNone);
  EXPECT_EQ(window.first(), 30);
  EXPECT_EQ(window.bar(), 0);
  EXPECT_EQ(window.selected(), 30);
  // Inside the last window-full: the window stays within the list, the bar on the item.
  window.JumpTo(52);
  // With 52 on top the window would reach to item 70, so it stops at 38 and the bar goes to row
  // 14.
  EXPECT_EQ(window.first(), 38);
  EXPECT_EQ(window.last(), 56);
  EXPECT_EQ(window.selected(), 52);
  // No item with that letter: the selection stays where it was.
  EXPECT_EQ(window.JumpTo(0), ScrollSignal::kNoMatch);
  EXPECT_EQ(window.selected(), 52);
  EXPECT_EQ(window.first(), 38);
}

TEST(ListScroll, ListShorterThanWindowNeverReachesPastItsEnd) {
  ListScroll window(5, 19);
  window.End();
  // The formula for a full window would give 5 - 19 + 1 = -13, so the first item has to be held at
  // 1.
  EXPECT_EQ(window.first(), 1);
  EXPECT_EQ(window.last(), 5);
  EXPECT_EQ(window.selected(), 5);
}

TEST(PagerScroll, ShortTextStaysOnFirstLine) {
  PagerScroll pager(10, 19);
  EXPECT_EQ(pager.Down(), ScrollSignal::kAtBottom);
  // Up on the first line has a signal of its own, where Home gives kAtTop.
  EXPECT_EQ(pager.Up(), ScrollSignal::kUpAtFirstLine);
  EXPECT_EQ(pager.Home(), ScrollSignal::kAtTop);
  pager.End();
  EXPECT_EQ(pager.first(), 1);
}

TEST(PagerScroll, ScrollsThroughLongTextAndEndShowsLastLines) {
  PagerScroll pager(100, 19);
  EXPECT_EQ(pager.Down(), ScrollSignal::kNone);
  EXPECT_EQ(pager.first(), 2);
  pager.End();
  EXPECT_EQ(pager.first(), 82);
  EXPECT_EQ(pager.last(), 100);
  EXPECT_EQ(pager.Down(), ScrollSignal::kAtBottom);
  EXPECT_EQ(pager.Up(), ScrollSignal::kNone);
  EXPECT_EQ(pager.first(), 81);
  EXPECT_EQ(pager.Home(), ScrollSignal::kNone);
  EXPECT_EQ(pager.first(), 1);
}

}  // namespace
}  // namespace kit
