#pragma once
// A child process on the slave side of a pseudo-terminal. The master side is non-blocking, so the
// machine can take the child's output in small pieces between its own work.

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc::command {

struct ChildCommand {
  std::vector<std::string> arguments;  // arguments[0] is the program's path, run with execve
  std::string working_folder;          // empty: the host's current folder
  int rows = 25;
  int columns = 80;
  std::vector<std::string> environment;  // NAME=value, added to the host's (or replacing its own)
};

class PseudoTerminal {
 public:
  // Starts the child; nullptr when no pseudo-terminal can be had. A program that cannot be
  // executed still gives a child: it reports the failure on the terminal and ends with 127, as a
  // shell does.
  static std::unique_ptr<PseudoTerminal> Start(const ChildCommand& command);
  ~PseudoTerminal();  // a child still running gets SIGHUP, as when a terminal window closes
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int master_fd() const { return master_fd_; }
  pid_t child_pid() const { return child_; }
  // Readable once the child has ended, for a wait to wake on; -1 when the host gives no such
  // descriptor (then only asking ExitStatus tells).
  int exit_fd() const { return exit_fd_; }

  // Reads what the child wrote, at most `capacity` bytes, without waiting. 0 when nothing is
  // there right now (see output_closed()).
  size_t Read(char* into, size_t capacity);
  // True once no process holds the slave side open any more and everything has been read.
  bool output_closed() const { return output_closed_; }

  // Sends bytes as typed input. The terminal's input queue is large; what it cannot take now is
  // kept and sent by later calls.
  void Write(std::string_view bytes);
  // Typed input the terminal could not take yet: only a later Read or Write sends it.
  bool input_pending() const { return !pending_input_.empty(); }

  // The child's exit status once it has ended: its exit code, or 128 + the signal that ended it.
  std::optional<int> ExitStatus();

 private:
  PseudoTerminal(int master_fd, pid_t child, int exit_fd)
      : master_fd_(master_fd), child_(child), exit_fd_(exit_fd) {}
  void FlushPendingInput();

  int master_fd_;
  pid_t child_;
  int exit_fd_;
  std::optional<int> exit_status_;
  bool output_closed_ = false;
  std::string pending_input_;
};

}  // namespace pc::command
