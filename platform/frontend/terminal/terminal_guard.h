#pragma once
// Puts the terminal back the way the user had it on every way out of the process: normal exit,
// SIGINT/SIGTERM/SIGHUP/SIGQUIT (the first asks the PC to power off; a second one, or the PC still
// running 3 seconds later, ends the process by that signal),
// SIGTSTP (restored while stopped, taken again on resume) and a crash (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT: restored, then the previous handler runs, so sanitizer reports still appear)
// and a sanitizer's report. While the terminal is guarded, standard error (if it is the same
// terminal) is kept in a memory file and written out when the terminal is given back, so that no
// message vanishes with the alternate screen. The handlers only use write(2), pread(2), dup2(2)
// and tcsetattr(3) on things prepared beforehand. One terminal per process.

#include <termios.h>

#include <string_view>

namespace pc::terminal {

class TerminalGuard {
 public:
  // Installs the handlers for the terminal at tty_fd, whose settings were `saved` and are now
  // `raw`. Signals that the main loop should notice are written as a byte to wake_fd. False when
  // a terminal is already guarded.
  static bool Activate(int tty_fd, const termios& saved, const termios& raw, int wake_fd);

  // Restores the previous signal handlers and the terminal (if still guarded), writes farewell
  // into the normal screen, then the messages that went to standard error meanwhile.
  static void Deactivate(std::string_view farewell);

  // Whether the alternate screen is in use: then restoring leaves it, and resuming enters it.
  static void SetScreenTaken(bool taken);

  struct Events {
    int power_off_signal = 0;  // SIGINT, SIGTERM, SIGHUP or SIGQUIT arrived (0: none)
    bool resized = false;      // SIGWINCH
    bool resumed = false;      // SIGCONT: the terminal's settings and content may have changed
  };
  // True when Take has something; cheap enough for every instruction boundary.
  static bool Pending();
  static Events Take();
};

}  // namespace pc::terminal
