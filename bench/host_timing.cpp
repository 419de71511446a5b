/*
 * Gives the benchmarks a steady clock reading, a patterned data file and the wall time of a child
 * process.
 */
#include "bench/host_timing.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace bench {

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

void MakeFile(const std::filesystem::path& path, uint64_t bytes) {
  std::vector<uint8_t> block(1 << 20);
  // `i * 131` alone repeats every 256 bytes; `i >> 12` shifts the values by one for each 4 KiB.
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 131 + (i >> 12));
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Whole blocks only: 1.5 MiB asked for writes 2 MiB.
  for (uint64_t done = 0; done < bytes; done += block.size()) {
    if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) std::abort();
  }
  ::close(fd);
}

double TimeCommand(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow `argv`'s strings, which outlive the call.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // Starting before the fork counts process start-up too.
  Clock::time_point start = Clock::now();
  pid_t child = ::fork();
  if (child == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return Seconds(start);
}

}  // namespace bench
