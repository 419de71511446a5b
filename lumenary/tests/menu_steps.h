#pragma once
// Steps through an issue's menu in a real terminal, shared by the end-to-end tests of issues.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace lumenary::e2e {

// Moves the menu's bar down (it wraps round) until row 23 shows the item's description.
inline bool ChooseMenuItem(TmuxSession& session, const std::string& description) {
  auto description_row = [&session] {
    const std::vector<std::string> rows = session.Screen();
    return rows.size() >= 23 ? rows[22] : std::string();
  };
  for (int tries = 0; tries < 30; ++tries) {
    if (description_row().find(description) != std::string::npos) return true;
    const std::string before = description_row();
    session.SendKeys({"Down"});
    // As long as the other waits: another Down sent before the first was taken passes items by.
    for (int wait = 0; wait < 250 && description_row() == before; ++wait) {
      ::usleep(20'000);
    }
  }
  return false;
}

// With one drive: asked for the disk with Callzone, the user puts disk 2 in and presses a key,
// and Callzone comes up past its title screen.
inline void GiveCallzoneItsDisk(TmuxSession& session) {
  ASSERT_TRUE(session.WaitForText("Put the disk with CALLZONE.EXE in drive A:"))
      << session.ScreenText();
  session.SendKeys({"C-]", "d", "2"});
  ASSERT_TRUE(session.WaitForText("Disk 2 is in drive A:")) << session.ScreenText();
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitForText("Press a key to continue.")) << session.ScreenText();
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitForText("Press the Letter to make selection")) << session.ScreenText();
}

}  // namespace lumenary::e2e
