#include "platform/frontend/terminal/terminal_guard.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/frontend/terminal/terminal_modes.h"

// Provided by the sanitizers' runtime when the program is built with one.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the runtime's own name
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace pc::terminal {
namespace {

constexpr int kAllSignals[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH,
                               SIGALRM, SIGSEGV, SIGBUS, SIGFPE,  SIGILL,  SIGABRT};
// After a signal has asked the PC to power off, the process ends by that signal anyway if it is
// still running this long afterwards: a machine stuck in a host call never sees the request, and
// the user must not need a second signal. It is longer than the hosted shell's hang-up takes.
constexpr unsigned kPowerOffGraceSeconds = 3;

// Everything the handlers touch. Set before the handlers are installed; the flags are the only
// things that change while they are.
volatile sig_atomic_t g_tty_fd = -1;
volatile sig_atomic_t g_wake_fd = -1;
volatile sig_atomic_t g_screen_taken = 0;
// The signal that asked the PC to power off (0: none yet); g_power_off_taken once the front end
// has passed the request on.
volatile sig_atomic_t g_power_off = 0;
volatile sig_atomic_t g_power_off_taken = 0;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_resumed = 0;
volatile sig_atomic_t g_pending = 0;
termios g_saved{};
termios g_raw{};
struct sigaction g_previous[NSIG];
bool g_exit_hook_registered = false;
// While the terminal is ours, standard error (when it is this terminal) goes to a memory file, so
// that messages are not lost on the alternate screen; they are written out once it is left.
volatile sig_atomic_t g_stderr_capture_fd = -1;
volatile sig_atomic_t g_stderr_saved_fd = -1;

void WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void Wake() {
  if (g_wake_fd >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(g_wake_fd, &byte, 1);
  }
}

void RestoreTerminal() {
  const int fd = g_tty_fd;
  if (fd < 0) return;
  WriteAll(fd, modes::kLeaveInput);
  if (g_screen_taken) WriteAll(fd, modes::kLeaveScreen);
  ::tcsetattr(fd, TCSANOW, &g_saved);
}

// Standard error back to the terminal, with what was written to it meanwhile.
void ReleaseStandardError() {
  const int capture = g_stderr_capture_fd;
  if (capture < 0) return;
  g_stderr_capture_fd = -1;
  ::dup2(g_stderr_saved_fd, STDERR_FILENO);
  char buffer[4096];
  off_t offset = 0;
  ssize_t n;
  while ((n = ::pread(capture, buffer, sizeof buffer, offset)) > 0) {
    WriteAll(STDERR_FILENO, std::string_view(buffer, static_cast<size_t>(n)));
    offset += n;
  }
  ::close(capture);
  ::close(g_stderr_saved_fd);
  g_stderr_saved_fd = -1;
}

void CaptureStandardError(int tty_fd) {
  struct stat terminal {};
  struct stat error_output {};
  if (::fstat(tty_fd, &terminal) != 0 || ::fstat(STDERR_FILENO, &error_output) != 0) return;
  if (!::isatty(STDERR_FILENO)) return;
  // /dev/tty is a device of its own; it and standard error are the same terminal when both are
  // the controlling terminal.
  const pid_t session = ::getsid(0);
  const bool same = error_output.st_rdev == terminal.st_rdev ||
                    (::tcgetsid(STDERR_FILENO) == session && ::tcgetsid(tty_fd) == session);
  if (!S_ISCHR(error_output.st_mode) || !same) return;
  const int capture = ::memfd_create("lumenary-stderr", MFD_CLOEXEC);
  if (capture < 0) return;
  const int saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved < 0 || ::dup2(capture, STDERR_FILENO) < 0) {
    ::close(capture);
    if (saved >= 0) ::close(saved);
    return;
  }
  g_stderr_saved_fd = saved;
  g_stderr_capture_fd = capture;
}

// The terminal back for good: modes, screen, settings, then the messages.
void ReleaseTerminal() {
  RestoreTerminal();
  g_tty_fd = -1;
  ReleaseStandardError();
}

// A sanitizer's report ends the process without a signal; its runtime calls this back first.
// With the address and undefined-behaviour sanitizers together, each runtime keeps its own.
void SetSanitizerDeathCallbacks(void (*callback)()) {
  if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(callback);
  if (void* runtime = ::dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD)) {
    using Setter = void (*)(void (*)());
    if (auto setter =
            reinterpret_cast<Setter>(::dlsym(runtime, "__sanitizer_set_death_callback"))) {
      setter(callback);
    }
    ::dlclose(runtime);
  }
}

void RetakeTerminal() {
  const int fd = g_tty_fd;
  if (fd < 0) return;
  ::tcsetattr(fd, TCSANOW, &g_raw);
  WriteAll(fd, modes::kEnterInput);
  if (g_screen_taken) WriteAll(fd, modes::kEnterScreen);
}

void Handle(int signal_number, siginfo_t* info, void* context);

// The terminal back, then the signal again with the handler the process had before ours.
void EndBySignal(int signal_number) {
  ReleaseTerminal();
  ::sigaction(signal_number, &g_previous[signal_number], nullptr);
  ::raise(signal_number);  // delivered when the handler returns
}

void InstallHandler(int signal_number, struct sigaction* previous) {
  struct sigaction action {};
  action.sa_sigaction = Handle;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_SIGINFO;
  ::sigaction(signal_number, &action, previous);
}

void Handle(int signal_number, siginfo_t* info, void*) {
  const int saved_errno = errno;
  switch (signal_number) {
    case SIGWINCH: g_resized = 1; break;
    case SIGCONT: g_resumed = 1; break;
    case SIGINT:
    case SIGTERM:
    case SIGHUP:
    case SIGQUIT:
      if (!g_power_off) {
        g_power_off = signal_number;
        ::alarm(kPowerOffGraceSeconds);
        break;
      }
      // A closing terminal hangs up more than once (the terminal's own SIGHUP, then the shell's
      // passing it on to its jobs): that is still the first request, which the grace time bounds.
      if (signal_number == SIGHUP && g_power_off == SIGHUP) break;
      // Asked twice: the PC did not stop in time, so end the process the way the signal would.
      EndBySignal(signal_number);
      break;
    case SIGALRM:
      if (g_power_off) EndBySignal(g_power_off);
      break;
    case SIGTSTP: {
      RestoreTerminal();
      ::signal(SIGTSTP, SIG_DFL);
      sigset_t stop;
      sigemptyset(&stop);
      sigaddset(&stop, SIGTSTP);
      ::raise(SIGTSTP);
      ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the process stops here until SIGCONT
      InstallHandler(SIGTSTP, nullptr);
      RetakeTerminal();
      g_resumed = 1;
      break;
    }
    default:  // a crash: restore, then let the previous handler (or the default) take it
      ReleaseTerminal();
      ::sigaction(signal_number, &g_previous[signal_number], nullptr);
      // A fault comes again when the instruction runs again, with its own details for a
      // sanitizer's report; a signal that was sent (abort, kill) has to be sent again.
      if (info == nullptr || info->si_code <= 0 || signal_number == SIGABRT) ::raise(signal_number);
      break;
  }
  g_pending = 1;
  Wake();
  errno = saved_errno;
}

}  // namespace

bool TerminalGuard::Activate(int tty_fd, const termios& saved, const termios& raw, int wake_fd) {
  if (g_tty_fd >= 0) return false;
  g_saved = saved;
  g_raw = raw;
  g_wake_fd = wake_fd;
  g_screen_taken = 0;
  g_power_off = 0;
  g_power_off_taken = 0;
  g_resized = 0;
  g_resumed = 0;
  g_pending = 0;
  g_tty_fd = tty_fd;
  CaptureStandardError(tty_fd);
  for (int signal_number : kAllSignals) InstallHandler(signal_number, &g_previous[signal_number]);
  if (!g_exit_hook_registered) {
    g_exit_hook_registered = true;
    std::atexit(ReleaseTerminal);
  }
  SetSanitizerDeathCallbacks(ReleaseTerminal);
  return true;
}

void TerminalGuard::Deactivate(std::string_view farewell) {
  if (g_tty_fd < 0) return;
  SetSanitizerDeathCallbacks(nullptr);
  ::alarm(0);
  for (int signal_number : kAllSignals)
    ::sigaction(signal_number, &g_previous[signal_number], nullptr);
  RestoreTerminal();
  WriteAll(g_tty_fd, farewell);
  g_tty_fd = -1;
  g_wake_fd = -1;
  ReleaseStandardError();
}

void TerminalGuard::SetScreenTaken(bool taken) { g_screen_taken = taken ? 1 : 0; }

bool TerminalGuard::Pending() { return g_pending != 0; }

TerminalGuard::Events TerminalGuard::Take() {
  Events events;
  g_pending = 0;
  if (g_power_off && !g_power_off_taken) {
    events.power_off_signal = g_power_off;  // reported once; a second signal still ends the process
    g_power_off_taken = 1;
  }
  events.resized = g_resized != 0;
  g_resized = 0;
  events.resumed = g_resumed != 0;
  g_resumed = 0;
  return events;
}

}  // namespace pc::terminal
