#pragma once
// Expected screens kept as data: a behaviour test compares what the monitor shows, every cell's
// character and attribute, with a screen source (the readable form of tools/screen_source.h: a
// glyph grid and an attribute-letter grid), so the expected screen reads as the picture it is.
//
//   EXPECT_TRUE(ScreenIs(pc.Screen(), "installer/tests/screens/start.scr"));
//
// A relative path is from the repository root. Cells a test does not pin (a clock the next tick
// writes) get a letter of their own, named by a setting line before the legend, "unchecked ?",
// with any attribute in the legend ("? 00  not compared: the clock"): such a cell is compared
// neither in character nor in attribute. On a difference the failure shows each differing
// row, expected above got, with the differing columns marked. With LUMENARY_SCREENS_GOT set to a
// folder, every comparison also writes the screen it got there, as a source under the file's
// relative path, from which a new or changed expected screen is made (after reading it through).

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/machine/display.h"
#include "tools/screen_source.h"

namespace lumenary::testing {

::testing::AssertionResult ScreenIs(const pc::DisplayView& screen, std::string_view file);

// The screen as a source in the file format, legend letters taken from `like` where it names the
// same attribute, new ones otherwise.
std::string ScreenSourceText(const pc::DisplayView& screen,
                             const shared::tools::ScreenSource& like = {});

}  // namespace lumenary::testing
