/*
 * Checks how the front end's settings are read from text. ParsePrefixKey is tried directly on
 * several spellings, while the fixture's tests set environment variables, call
 * TerminalOptionsFromEnvironment and look at the struct it returns. The variables must be set
 * before that call, and the fixture removes them afterwards.
 */
#include "platform/frontend/terminal/terminal_options.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pc::terminal {
namespace {

TEST(TerminalOptions, PrefixKeyNames) {
  // The key is a control byte, 0 for no prefix key, or -1 for text that is refused: ^A and C-a
  // both give 0x01, ^1 gives -1.
  const struct {
    const char* text;
    int key;
  } cases[] = {
      {"^]", 0x1D}, {"^A", 0x01}, {"^a", 0x01}, {"C-a", 0x01}, {"c-]", 0x1D}, {"^\\", 0x1C},
      {"none", 0},  {"", 0},      {"]", -1},    {"^1", -1},    {"C-", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(ParsePrefixKey(c.text), c.key) << c.text;
}

class TerminalOptionsEnvironment : public ::testing::Test {
 protected:
  // The environment belongs to the whole process, so a value left set would leak into the next
  // test.
  void TearDown() override {
    for (const char* name : {"LUMENARY_ESC_TIMEOUT", "LUMENARY_TRUECOLOR", "LUMENARY_PREFIX_KEY",
                             "LUMENARY_ASCII", "LUMENARY_BELL"}) {
      ::unsetenv(name);
    }
  }
};

TEST_F(TerminalOptionsEnvironment, VariablesChangeTheDefaults) {
  ::setenv("LUMENARY_ESC_TIMEOUT", "60", 1);
  ::setenv("LUMENARY_TRUECOLOR", "1", 1);
  ::setenv("LUMENARY_PREFIX_KEY", "^A", 1);
  ::setenv("LUMENARY_ASCII", "yes", 1);
  ::setenv("LUMENARY_BELL", "off", 1);
  const TerminalOptions options = TerminalOptionsFromEnvironment();
  EXPECT_EQ(options.esc_timeout_ms, 60u);
  EXPECT_TRUE(options.vga_truecolor);
  EXPECT_EQ(options.prefix_key, 0x01);
  EXPECT_TRUE(options.force_ascii);
  EXPECT_EQ(options.bell, BellMode::kOff);
}

TEST_F(TerminalOptionsEnvironment, ValuesThatDoNotParseLeaveTheDefaults) {
  ::setenv("LUMENARY_ESC_TIMEOUT", "soon", 1);
  ::setenv("LUMENARY_TRUECOLOR", "maybe", 1);
  ::setenv("LUMENARY_PREFIX_KEY", "F12", 1);
  ::setenv("LUMENARY_BELL", "loud", 1);
  const TerminalOptions options = TerminalOptionsFromEnvironment();
  // Comparing with a default-constructed struct keeps the test valid when a default changes.
  const TerminalOptions defaults;
  EXPECT_EQ(options.esc_timeout_ms, defaults.esc_timeout_ms);
  EXPECT_EQ(options.vga_truecolor, defaults.vga_truecolor);
  EXPECT_EQ(options.prefix_key, defaults.prefix_key);
  EXPECT_EQ(options.bell, defaults.bell);
}

}  // namespace
}  // namespace pc::terminal
