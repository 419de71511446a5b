/*
 * Runs a headless PC whose drive C is a temporary folder and whose COMMAND.COM hosts a real
 * /bin/sh. The constructor prepares environment, folder, drives and programs before it creates the
 * PC from them. After StartInterpreter, RunUntil advances the PC in small steps until a condition
 * holds, and RunToEnd builds on it.
 */
#include "platform/command/tests/shell_fixture.h"

#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/command/command_interpreter.h"
#include "tests/support/temp_folder.h"

namespace pc::command {
namespace {
constexpr auto kRealTimeLimit = std::chrono::seconds(30);
}  // namespace

ShellFixture::ShellFixture(bool monochrome) {
  // The same shell and prompt wherever the tests run.
  setenv("SHELL", "/bin/sh", 1);
  setenv("PS1", "in-pc$ ", 1);
  folder_ = lumenary::testing::MakeTempFolder("command-test");
  std::ofstream(folder_ / "COMMAND.COM").put('\0');
  std::vector<dos::DriveMapping> drives = {{'C', folder_, false}};
  AddCommandInterpreter(programs_, drives, PromptKind::kHostShell);
  config_.pc.machine.monochrome = monochrome;
  config_.pc.dos.drives = drives;
  config_.pc.dos.current_drive = 'C';
  config_.pc.dos.comspec = "C:\\COMMAND.COM";
  pc_ = std::make_unique<HeadlessPc>(programs_, config_);
}

ShellFixture::~ShellFixture() {
  // The PC goes first because its drive C lies in the folder removed next.
  pc_.reset();
  std::filesystem::remove_all(folder_);
}

void ShellFixture::StartInterpreter(const std::string& command_tail) {
  pc_->Start("C:\\COMMAND.COM", command_tail);
}

bool ShellFixture::RunUntil(const std::function<bool()>& done) {
  auto give_up = std::chrono::steady_clock::now() + kRealTimeLimit;
  while (!done()) {
    // Asks once more, since the last step may have met the condition.
    if (pc_->finished() || std::chrono::steady_clock::now() > give_up) return done();
    pc_->Wait(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool ShellFixture::ShellHasTheTerminal() const {
  // The shell leads the terminal's session; its jobs run in process groups of their own.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), ec);
    if (ec || target.filename() != "ptmx") continue;
    const int fd = std::stoi(entry.path().filename().string());
    const pid_t session = tcgetsid(fd);
    // A session's number is its leader's process group, so equality means the shell, not a job, is
    // in the foreground.
    if (session > 0) return tcgetpgrp(fd) == session;
  }
  return false;
}

int ShellFixture::RunToEnd() {
  RunUntil([this] { return pc_->finished(); });
  // -1 means the time limit passed first.
  return pc_->finished() ? pc_->exit_code() : -1;
}

}  // namespace pc::command
