#pragma once
// A headless PC whose drive C: is a temporary host folder holding COMMAND.COM, for driving the
// command interpreter the way a user would: a command or keys in, the screen and the return code
// out. The child runs in real time while the PC's time is virtual, so the fixture lets the PC run
// until what the test waits for has happened, with a generous real-time limit.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/pc/headless_pc.h"

namespace pc::command {

class ShellFixture : public testing::Test {
 protected:
  // With `monochrome`, the PC has a monochrome adapter (B000h, mode 7).
  explicit ShellFixture(bool monochrome = false);
  ~ShellFixture() override;

  // Runs COMMAND.COM with this command tail until it first waits for a key or ends.
  void StartInterpreter(const std::string& command_tail);
  // Lets the PC (and the child) run until `done` holds; false when the limit passed first.
  bool RunUntil(const std::function<bool()>& done);
  // Runs until the interpreter has ended; its return code, or -1 when it did not end.
  int RunToEnd();
  // Whether the hosted shell itself has the foreground of its terminal (no job of its own has
  // it): read from the terminal's master side, which this process holds.
  bool ShellHasTheTerminal() const;

  std::filesystem::path folder_;
  dos::ProgramTable programs_;
  HeadlessPcConfig config_;
  std::unique_ptr<HeadlessPc> pc_;
};

}  // namespace pc::command
