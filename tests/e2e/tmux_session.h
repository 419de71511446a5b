#pragma once
// A program running in a real terminal for end-to-end tests: a detached tmux session of a given
// size on a private tmux server (its own socket in a temporary folder, no user configuration), with
// keys sent by send-keys and the screen read back by capture-pane. Any executable can be started in
// it.

#include <string>
#include <vector>

namespace lumenary::e2e {

class TmuxSession {
 public:
  struct Options {
    int columns = 80;
    int rows = 25;
    std::vector<std::string> environment;  // NAME=value for the program (LANG=C.UTF-8 is given)
  };

  // Starts command (program and arguments, no shell) in a new session.
  explicit TmuxSession(const std::vector<std::string>& command, const Options& options);
  explicit TmuxSession(const std::vector<std::string>& command) : TmuxSession(command, Options{}) {}
  ~TmuxSession();  // ends the server and whatever still runs in it
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool started() const { return started_; }

  // Keys by tmux's names ("Up", "C-Up", "M-x", "Escape", "F1", "C-]") or literal text.
  void SendKeys(const std::vector<std::string>& keys);
  void SendText(const std::string& text);

  // The visible screen, one string per row (UTF-8, trailing blanks removed). With escapes, each
  // row carries the SGR sequences of its colours and attributes.
  std::vector<std::string> Screen(bool with_escapes = false) const;
  std::string ScreenText() const;  // the rows joined by newlines

  // Waits (polling the screen) until it contains text; false on timeout.
  bool WaitForText(const std::string& text, int timeout_ms = 5000) const;
  bool WaitForNoText(const std::string& text, int timeout_ms = 5000) const;
  // Waits until row (from 0) contains text: where the screen passes through others on its way.
  bool WaitForTextOnRow(size_t row, const std::string& text, int timeout_ms = 5000) const;

  // A tmux format of the pane, such as "#{alternate_on}" or "#{mouse_any_flag}".
  std::string PaneFormat(const std::string& format) const;
  // Waits until the format reads value ("#{window_bell_flag}" turns "1" at a bell and stays so).
  bool WaitForFormat(const std::string& format, const std::string& value,
                     int timeout_ms = 5000) const;
  int PanePid() const;  // the process that the session started
  bool PaneDead() const;
  bool WaitUntilDead(int timeout_ms = 5000) const;
  int DeadStatus() const;  // the exit status of a dead pane

  void Resize(int columns, int rows);

 private:
  std::string Tmux(std::vector<std::string> arguments, int* status = nullptr) const;

  std::string socket_;  // path of the server's socket
  std::string config_path_;
  bool started_ = false;
};

// Runs a program (no shell) and returns its standard output; *status gets its exit status.
std::string RunProgram(const std::vector<std::string>& argv, int* status = nullptr);

// The child processes of a process (from /proc).
std::vector<int> ChildProcesses(int pid);

}  // namespace lumenary::e2e
