/*
 * Drives a detached tmux session by spawning one tmux client per operation and reading its
 * standard output. Session calls go through Tmux, which puts the private socket and configuration
 * path in front of the arguments, and then through RunProgram, which blocks until the client has
 * exited. The constructor makes the folder for both paths, and the destructor ends the server
 * before removing them. The waiting methods keep no state: they repeat a whole capture or format
 * query until it matches or time runs out.
 */
#include "tests/e2e/tmux_session.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace lumenary::e2e {
namespace {

// One fixed name is enough, since each TmuxSession talks to a server on its own socket.
constexpr const char* kSession = "e2e";

// No user configuration; no status line (the pane is the whole window); dead panes stay so their
// last screen and exit status can be read; keys pass without tmux's own Esc delay.
constexpr const char* kConfig =
    "set -g status off\n"
    "set -g remain-on-exit on\n"
    "set -g escape-time 0\n"
    "set -g default-terminal tmux-256color\n"
    "set -g extended-keys on\n";

// The condition is tested before the clock, so it runs at least once even with a timeout of 0, and
// once more after the last sleep.
bool WaitFor(int timeout_ms, const auto& condition) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (true) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

std::string RunProgram(const std::vector<std::string>& argv, int* status) {
  // Close-on-exec, so that the tmux server, which outlives its client, does not keep the pipe open.
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy that dup2 makes has no close-on-exec flag, so the program keeps its standard output
  // while the original pipe ends close.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", 0, 0);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string output;
  char buffer[4096];
  ssize_t n;
  // Ends at end of file, which comes only when every write end is closed, the parent's own
  // included. Reading comes before waitpid because a child with more output than the pipe holds
  // would block and never exit.
  while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
    output.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  int wait_status = 0;
  if (spawned == 0) ::waitpid(pid, &wait_status, 0);
  // An exit with 3 gives 3, an end by signal 9 gives 128 + 9 = 137, and a failed spawn gives -1.
  if (status != nullptr) {
    *status = spawned != 0 ? -1
                           : (WIFEXITED(wait_status) ? WEXITSTATUS(wait_status)
                                                     : 128 + WTERMSIG(wait_status));
  }
  return output;
}

std::vector<int> ChildProcesses(int pid) {
  std::vector<int> children;
  // The kernel lists children per thread, so this covers those of the process's main thread. A
  // file that cannot be opened gives an empty list.
  std::ifstream file("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  int child;
  while (file >> child) children.push_back(child);
  return children;
}

TmuxSession::TmuxSession(const std::vector<std::string>& command, const Options& options) {
  char directory[] = "/tmp/lumenary-e2e-XXXXXX";
  // mkdtemp fills in the X's in place, hence the writable array. On failure both paths stay empty,
  // which tells the destructor that there is nothing to remove.
  if (::mkdtemp(directory) == nullptr) return;
  socket_ = std::string(directory) + "/socket";
  config_path_ = std::string(directory) + "/tmux.conf";
  // The temporary stream closes at the end of this statement, so the file is complete before tmux
  // starts and reads it.
  std::ofstream(config_path_) << kConfig;

  std::vector<std::string> arguments = {"new-session", "-d",
                                        "-s",          kSession,
                                        "-x",          std::to_string(options.columns),
                                        "-y",          std::to_string(options.rows),
                                        "-e",          "LANG=C.UTF-8"};
  for (const std::string& variable : options.environment) {
    arguments.push_back("-e");
    arguments.push_back(variable);
  }
  // Ends tmux's own options, so that a flag of the command, such as --line, reaches the program.
  arguments.push_back("--");
  arguments.insert(arguments.end(), command.begin(), command.end());
  // RunProgram leaves the status alone when it cannot make its pipe; -1 then keeps started_ false.
  int status = -1;
  Tmux(arguments, &status);
  started_ = status == 0;
}

TmuxSession::~TmuxSession() {
  if (!config_path_.empty()) {
    // The server goes first, while its socket is still there to reach it. The two files go before
    // the folder because rmdir removes only an empty one.
    Tmux({"kill-server"});
    std::remove(config_path_.c_str());
    std::remove(socket_.c_str());
    const std::string directory = config_path_.substr(0, config_path_.rfind('/'));
    ::rmdir(directory.c_str());
  }
}

std::string TmuxSession::Tmux(std::vector<std::string> arguments, int* status) const {
  std::vector<std::string> argv = {"tmux", "-S", socket_, "-f", config_path_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunProgram(argv, status);
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", kSession};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Tmux(arguments);
}

void TmuxSession::SendText(const std::string& text) {
  // With -l the text is typed as it stands: "Enter" is five letters here, but a key press in
  // SendKeys.
  Tmux({"send-keys", "-t", kSession, "-l", text});
}

std::vector<std::string> TmuxSession::Screen(bool with_escapes) const {
  std::vector<std::string> arguments = {"capture-pane", "-p", "-t", kSession};
  if (with_escapes) arguments.push_back("-e");
  std::istringstream text(Tmux(arguments));
  std::vector<std::string> rows;
  std::string row;
  while (std::getline(text, row)) {
    while (!row.empty() && row.back() == ' ') row.pop_back();
    rows.push_back(row);
  }
  return rows;
}

std::string TmuxSession::ScreenText() const {
  std::string text;
  for (const std::string& row : Screen()) text += row + "\n";
  return text;
}

bool TmuxSession::WaitForText(const std::string& text, int timeout_ms) const {
  // The rows are joined by newlines, so text that wraps onto a second row does not match unless it
  // holds the newline too.
  return WaitFor(timeout_ms, [&] { return ScreenText().find(text) != std::string::npos; });
}

bool TmuxSession::WaitForNoText(const std::string& text, int timeout_ms) const {
  return WaitFor(timeout_ms, [&] { return ScreenText().find(text) == std::string::npos; });
}

std::string TmuxSession::PaneFormat(const std::string& format) const {
  std::string value = Tmux({"display-message", "-p", "-t", kSession, format});
  while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
  return value;
}

bool TmuxSession::WaitForTextOnRow(size_t row, const std::string& text, int timeout_ms) const {
  return WaitFor(timeout_ms, [&] {
    const std::vector<std::string> screen = Screen();
    // A capture with too few rows counts as "not yet" and is tried again.
    return row < screen.size() && screen[row].find(text) != std::string::npos;
  });
}

bool TmuxSession::WaitForFormat(const std::string& format, const std::string& value,
                                int timeout_ms) const {
  return WaitFor(timeout_ms, [&] { return PaneFormat(format) == value; });
}

int TmuxSession::PanePid() const { return std::atoi(PaneFormat("#{pane_pid}").c_str()); }

// The format can read "1" because remain-on-exit in kConfig keeps the pane after its program ends.
bool TmuxSession::PaneDead() const { return PaneFormat("#{pane_dead}") == "1"; }

bool TmuxSession::WaitUntilDead(int timeout_ms) const {
  return WaitFor(timeout_ms, [&] { return PaneDead(); });
}

// Meaningful only once the pane is dead: text without a number becomes 0, which looks like a
// successful exit.
int TmuxSession::DeadStatus() const { return std::atoi(PaneFormat("#{pane_dead_status}").c_str()); }

void TmuxSession::Resize(int columns, int rows) {
  Tmux(
      {"resize-window", "-t", kSession, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

}  // namespace lumenary::e2e
