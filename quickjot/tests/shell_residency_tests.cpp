// The notepad started from the command interpreter with /R, as the quickjot executable starts it:
// the interpreter sits below the notepad, so at the hosted shell's prompt the memory after the
// notepad is free and F10 can take it out again.

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/command/command_interpreter.h"
#include "quickjot/tests/quickjot_fixture.h"

namespace quickjot::testing {
namespace {

constexpr auto kRealTimeLimit = std::chrono::seconds(30);

class ShellResidencyTest : public QuickjotTest {
 protected:
  // The hosted "shell" is a script that says when it is ready and shows the first two bytes it
  // gets, so that a key that reaches it can be read off the screen.
  void BootUnderInterpreter(pc::command::PromptKind prompt = pc::command::PromptKind::kHostShell) {
    fs::path script = drive_c / "shell.sh";
    std::ofstream(script) << "#!/bin/sh\nstty raw -echo; printf 'ready\\r\\n'\n"
                          << "dd bs=1 count=2 2>/dev/null | od -An -tx1\n";
    fs::permissions(script, fs::perms::owner_all);
    setenv("SHELL", script.c_str(), 1);
    std::ofstream(drive_c / "COMMAND.COM").put('\0');
    pc::command::AddCommandInterpreter(programs, config.pc.dos.drives, prompt);
    pc = std::make_unique<pc::HeadlessPc>(programs, config);
    bios_key_service = pc->machine().GetVector(0x16);
    pc->Start("C:\\COMMAND.COM", "/R C:\\QUICKJOT.EXE C:\\NOTES");
  }

  // The shell runs in real time while the PC's time is virtual.
  bool RunUntil(const std::function<bool()>& done) {
    auto give_up = std::chrono::steady_clock::now() + kRealTimeLimit;
    while (!done()) {
      if (pc->finished() || std::chrono::steady_clock::now() > give_up) return done();
      pc->Wait(10);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  bool ScreenHas(const std::string& text) const {
    for (int row = 1; row <= 25; ++row) {
      if (pc->Row(row).find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Alt-N, F10 and Y at the prompt: the notepad leaves memory, its hooks with it.
  void UnloadWithF10() {
    pc->Press("Alt+N");
    ASSERT_TRUE(RunUntil([&] { return WindowShown(); }));
    pc->Press("F10");
    ASSERT_TRUE(RunUntil(
        [&] { return pc->Row(15).find("Terminate Quickjot?  (Y/N)") != std::string::npos; }));
    pc->Type("y");
    ASSERT_TRUE(RunUntil([&] { return !WindowShown(); }));
    EXPECT_FALSE(ScreenHas("Unable to terminate Quickjot."))
        << "nothing after the notepad holds it";
    EXPECT_EQ(pc->machine().GetVector(0x16), bios_key_service) << "the hooks are gone";
  }

  pc::FarPtr bios_key_service;
};

TEST_F(ShellResidencyTest, F10AtTheShellPromptUnloadsAndAltNThenReachesTheShell) {
  BootUnderInterpreter();
  ASSERT_TRUE(RunUntil([&] { return ScreenHas("ready"); }));
  EXPECT_TRUE(ScreenHas("Quickjot is now active."));
  ASSERT_NO_FATAL_FAILURE(UnloadWithF10());

  pc->Press("Alt+N");
  ASSERT_TRUE(RunUntil([&] { return pc->finished(); }));
  EXPECT_TRUE(ScreenHas(" 1b 6e")) << "Alt-N reached the shell as Esc n";
  EXPECT_FALSE(WindowShown());
  EXPECT_EQ(pc->exit_code(), 0);
}

// At the PC's DOS prompt too: its own hooks went in before the notepad, so F10 finds nothing
// above the notepad's, and the prompt goes on afterwards.
TEST_F(ShellResidencyTest, F10AtTheDosPromptUnloads) {
  BootUnderInterpreter(pc::command::PromptKind::kDos);
  ASSERT_TRUE(ScreenHas("Quickjot is now active.")) << pc->Row(1);
  ASSERT_TRUE(ScreenHas("C:\\>"));
  ASSERT_NO_FATAL_FAILURE(UnloadWithF10());
  pc->Type("ECHO still here\rEXIT\r");
  ASSERT_TRUE(pc->finished());
  EXPECT_TRUE(ScreenHas("still here"));
}

}  // namespace
}  // namespace quickjot::testing
