#pragma once
// What the end-to-end tests check alike about a program run by a shell in a tmux pane.

#include <gtest/gtest.h>

#include <vector>

#include "tests/e2e/tmux_session.h"

namespace lumenary::e2e {

// The program the pane's shell runs (the shell's first child), or -1.
inline int ShellChildPid(const TmuxSession& session) {
  const std::vector<int> children = ChildProcesses(session.PanePid());
  return children.empty() ? -1 : children.front();
}

// The terminal is as the user had it: the normal screen, no mouse reporting, the cursor shown.
inline void ExpectTerminalRestored(const TmuxSession& session) {
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
  EXPECT_EQ(session.PaneFormat("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "000");
  EXPECT_EQ(session.PaneFormat("#{cursor_flag}"), "1");
}

}  // namespace lumenary::e2e
