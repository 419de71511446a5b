#pragma once
// What the benchmark commands share on the host side: the clock, the data file each makes for
// itself, and timing a host tool run on that data.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// Seconds since `since`.
double Seconds(Clock::time_point since);

// Writes `bytes` of a fixed, not very compressible pattern to `path`, in whole MiB.
void MakeFile(const std::filesystem::path& path, uint64_t bytes);

// Runs a host command (`argv[0]` found on PATH) with its standard output on /dev/null, waits for
// it, and returns how long it took.
double TimeCommand(const std::vector<std::string>& argv);

}  // namespace bench
