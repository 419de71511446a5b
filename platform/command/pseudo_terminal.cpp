#include "platform/command/pseudo_terminal.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace pc::command {
namespace {

constexpr int kHangUpWaits = 100;
constexpr long kHangUpWaitNanos = 10'000'000;  // 10 ms: a second in all

// The host environment as the child gets it: it talks to an xterm-like terminal of our size,
// so a stale COLUMNS or LINES from the outer terminal must not override the pseudo-terminal's.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& added) {
  auto replaced = [&](std::string_view text) {
    for (const std::string& entry : added) {
      size_t equals = entry.find('=');
      if (equals != std::string::npos &&
          text.starts_with(std::string_view(entry).substr(0, equals + 1)))
        return true;
    }
    return false;
  };
  std::vector<std::string> result;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    if (text.starts_with("TERM=") || text.starts_with("COLUMNS=") || text.starts_with("LINES=") ||
        replaced(text)) {
      continue;
    }
    result.emplace_back(text);
  }
  result.emplace_back("TERM=xterm-256color");
  result.insert(result.end(), added.begin(), added.end());
  return result;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  result.reserve(strings.size() + 1);
  for (std::string& text : strings) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

void WriteAll(int fd, const char* text) {
  size_t length = std::strlen(text);
  while (length > 0) {
    ssize_t written = ::write(fd, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<size_t>(written);
  }
}

// Runs in the forked child, where only async-signal-safe calls are allowed: everything it
// needs was prepared before the fork.
[[noreturn]] void BecomeChild(int slave_fd, const char* folder, char** argv, char** envp) {
  // Signals the machine's process ignores or blocks must not stay so in the user's programs.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int number :
       {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE, SIGHUP, SIGTERM, SIGCHLD}) {
    signal(number, SIG_DFL);
  }
  setsid();
  ioctl(slave_fd, TIOCSCTTY, 0);
  dup2(slave_fd, 0);
  dup2(slave_fd, 1);
  dup2(slave_fd, 2);
  if (slave_fd > 2) ::close(slave_fd);
  if (folder[0] != '\0' && ::chdir(folder) != 0) {
    WriteAll(2, "cannot enter the folder of the current directory: ");
    WriteAll(2, folder);
    WriteAll(2, "\r\n");
  }
  execve(argv[0], argv, envp);
  WriteAll(2, "cannot run ");
  WriteAll(2, argv[0]);
  WriteAll(2, ": ");
  WriteAll(2, strerror(errno));
  WriteAll(2, "\r\n");
  _exit(127);
}

}  // namespace

std::unique_ptr<PseudoTerminal> PseudoTerminal::Start(const ChildCommand& command) {
  if (command.arguments.empty()) return nullptr;
  std::vector<std::string> arguments = command.arguments;
  std::vector<std::string> environment = ChildEnvironment(command.environment);
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);

  int master_fd = -1;
  int slave_fd = -1;
  winsize size{};
  size.ws_row = static_cast<unsigned short>(command.rows);
  size.ws_col = static_cast<unsigned short>(command.columns);
  if (openpty(&master_fd, &slave_fd, nullptr, nullptr, &size) != 0) return nullptr;
  // Programs the child starts must not inherit our side, or the child's end would go unnoticed.
  fcntl(master_fd, F_SETFD, FD_CLOEXEC);

  pid_t child = fork();
  if (child < 0) {
    ::close(master_fd);
    ::close(slave_fd);
    return nullptr;
  }
  if (child == 0) {
    ::close(master_fd);
    BecomeChild(slave_fd, command.working_folder.c_str(), argv.data(), envp.data());
  }
  ::close(slave_fd);
  fcntl(master_fd, F_SETFL, fcntl(master_fd, F_GETFL) | O_NONBLOCK);
  const int exit_fd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  if (exit_fd >= 0) fcntl(exit_fd, F_SETFD, FD_CLOEXEC);
  return std::unique_ptr<PseudoTerminal>(new PseudoTerminal(master_fd, child, exit_fd));
}

PseudoTerminal::~PseudoTerminal() {
  ::close(master_fd_);  // the child sees its terminal hang up
  if (exit_fd_ >= 0) ::close(exit_fd_);
  if (ExitStatus()) return;
  kill(child_, SIGHUP);
  // A child that ignores the hang-up must not keep the PC from switching off.
  for (int attempt = 0; attempt < kHangUpWaits && !ExitStatus(); ++attempt) {
    timespec pause{0, kHangUpWaitNanos};
    nanosleep(&pause, nullptr);
  }
  if (!ExitStatus()) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
}

size_t PseudoTerminal::Read(char* into, size_t capacity) {
  FlushPendingInput();
  if (output_closed_ || capacity == 0) return 0;
  for (;;) {
    ssize_t count = ::read(master_fd_, into, capacity);
    if (count > 0) return static_cast<size_t>(count);
    if (count < 0 && errno == EINTR) continue;
    // Linux reports EIO on the master once the last holder of the slave side has closed it.
    if (count == 0 || errno != EAGAIN) output_closed_ = true;
    return 0;
  }
}

void PseudoTerminal::Write(std::string_view bytes) {
  pending_input_.append(bytes);
  FlushPendingInput();
}

void PseudoTerminal::FlushPendingInput() {
  while (!pending_input_.empty() && !output_closed_) {
    ssize_t written = ::write(master_fd_, pending_input_.data(), pending_input_.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (errno != EAGAIN) pending_input_.clear();  // the child is gone: nobody reads it
      return;
    }
    pending_input_.erase(0, static_cast<size_t>(written));
  }
}

std::optional<int> PseudoTerminal::ExitStatus() {
  if (exit_status_) return exit_status_;
  int status = 0;
  pid_t result = waitpid(child_, &status, WNOHANG);
  if (result == child_) {
    if (WIFEXITED(status)) exit_status_ = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) exit_status_ = 128 + WTERMSIG(status);
  } else if (result < 0 && errno == ECHILD) {
    exit_status_ = 127;  // reaped elsewhere: its status is lost
  }
  return exit_status_;
}

}  // namespace pc::command
