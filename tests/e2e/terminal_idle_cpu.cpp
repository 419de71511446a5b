// Measures the CPU time that the terminal front end takes while the program in the PC waits idle
// for a key: the fixture runs in tmux at 80 x 25 for a number of seconds with nothing happening.
//
//   terminal_idle_cpu [seconds]     prints the fixture's CPU use in percent of one core

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "tests/e2e/tmux_session.h"

namespace {

// Nanoseconds that a process has spent on a CPU (the first field of /proc/PID/schedstat).
long long CpuNanoseconds(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/schedstat");
  long long nanoseconds = -1;
  file >> nanoseconds;
  return nanoseconds;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  lumenary::e2e::TmuxSession session({LUMENARY_TERMINAL_FIXTURE});
  if (!session.started() || !session.WaitForText("Lumenary terminal fixture")) {
    std::fprintf(stderr, "the fixture did not start in tmux\n");
    return 1;
  }
  const int pid = session.PanePid();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // past the start
  const long long before = CpuNanoseconds(pid);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const long long after = CpuNanoseconds(pid);
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (before < 0 || after < 0) {
    std::fprintf(stderr, "cannot read /proc/%d/schedstat\n", pid);
    return 1;
  }
  const double cpu_seconds = static_cast<double>(after - before) / 1e9;
  std::printf("terminal front end idle: %.4f s CPU in %.1f s = %.2f %% of one core\n", cpu_seconds,
              elapsed, 100.0 * cpu_seconds / elapsed);
  return 0;
}
