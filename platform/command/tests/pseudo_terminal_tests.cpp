// The child on the pseudo-terminal: its output, its input, its exit status and its folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <chrono>

#include <filesystem>
#include <thread>

#include "platform/command/pseudo_terminal.h"

namespace pc::command {
namespace {

// Reads until the child has ended and its output is all read (or a generous limit passes). The
// end of the output is the hang-up of the slave side once nothing holds it open: the child may
// write its last bytes between a read that found nothing and the look at its exit status.
std::string ReadAll(PseudoTerminal& child) {
  std::string output;
  char piece[256];
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < give_up) {
    size_t count = child.Read(piece, sizeof piece);
    output.append(piece, count);
    if (count == 0) {
      if (child.output_closed() && child.ExitStatus()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  return output;
}

TEST(PseudoTerminal, Child_OutputExitStatusAndSize) {
  auto child = PseudoTerminal::Start(
      {{"/bin/sh", "-c", "stty size; printf 'term=%s\\n' \"$TERM\"; exit 7"}, "", 25, 80});
  ASSERT_NE(child, nullptr);
  std::string output = ReadAll(*child);
  EXPECT_NE(output.find("25 80"), std::string::npos) << output;
  EXPECT_NE(output.find("term=xterm-256color"), std::string::npos) << output;
  EXPECT_EQ(child->ExitStatus(), 7);
}

TEST(PseudoTerminal, Child_ReadsTypedInput) {
  auto child =
      PseudoTerminal::Start({{"/bin/sh", "-c", "read line; echo \"got <$line>\""}, "", 25, 80});
  ASSERT_NE(child, nullptr);
  child->Write("hello\r");
  std::string output = ReadAll(*child);
  EXPECT_NE(output.find("got <hello>"), std::string::npos) << output;
  EXPECT_EQ(child->ExitStatus(), 0);
}

TEST(PseudoTerminal, Child_StartsInWorkingFolder) {
  std::filesystem::path folder = std::filesystem::temp_directory_path();
  auto child = PseudoTerminal::Start({{"/bin/sh", "-c", "pwd -P"}, folder.string(), 25, 80});
  ASSERT_NE(child, nullptr);
  EXPECT_NE(ReadAll(*child).find(std::filesystem::canonical(folder).string()), std::string::npos);
}

TEST(PseudoTerminal, ChildKilledBySignal_StatusIs128PlusSignal) {
  auto child = PseudoTerminal::Start({{"/bin/sh", "-c", "kill -TERM $$"}, "", 25, 80});
  ASSERT_NE(child, nullptr);
  ReadAll(*child);
  EXPECT_EQ(child->ExitStatus(), 128 + 15);
}

TEST(PseudoTerminal, ProgramMissing_ReportsAndEndsWith127) {
  auto child = PseudoTerminal::Start({{"/nonexistent/shell"}, "", 25, 80});
  ASSERT_NE(child, nullptr);
  EXPECT_NE(ReadAll(*child).find("cannot run /nonexistent/shell"), std::string::npos);
  EXPECT_EQ(child->ExitStatus(), 127);
}

TEST(PseudoTerminal, ChildIgnoringHangUp_EndedWhenTerminalGoes) {
  pid_t pid = 0;
  {
    auto child = PseudoTerminal::Start(
        {{"/bin/sh", "-c", "trap '' HUP; echo up; while :; do sleep 1; done"}, "", 25, 80});
    ASSERT_NE(child, nullptr);
    char piece[16];
    while (child->Read(piece, sizeof piece) == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    pid = child->child_pid();
  }
  EXPECT_NE(kill(pid, 0), 0);  // gone and reaped
}

}  // namespace
}  // namespace pc::command
