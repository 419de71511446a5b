// How fast a program reads a host file through DOS, beside the host doing the same on the same
// data in the same run:
//   1. a 1 GiB file read front to back through dos::Read in 64 KiB pieces, against
//      `cat file >/dev/null`: into a 64 KiB block of PC memory the program got from DOS (where a
//      program of the time reads), and into an ordinary C++ buffer (through a DOS block taken for
//      each call); goal: 1.2 x cat; beside them the host's own read() in the pieces DOS reads in;
//   2. 4 KiB reads at random 4 KiB-aligned places, each after a seek (dos::Seek + dos::Read),
//      against the host's pread of the same places.
// The file is made here, in a temporary folder, and read once before timing so that both sides
// read it from the host's page cache. The sequential reads are made in rounds, `cat` and both DOS
// reads in each, so that every round's ratios compare runs made side by side on the shared machine.
//   dos_read_throughput [megabytes] [random reads] [rounds]

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_program.h"
#include "bench/host_timing.h"
#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::MakeFile;
using bench::Seconds;

std::vector<uint32_t> RandomPages(uint64_t file_bytes, int count) {
  std::mt19937 random(42);
  std::uniform_int_distribution<uint32_t> page(0, static_cast<uint32_t>(file_bytes / 4096 - 1));
  std::vector<uint32_t> pages(count);
  for (uint32_t& p : pages) p = page(random);
  return pages;
}

double TimePread(const fs::path& path, const std::vector<uint32_t>& pages) {
  int fd = ::open(path.c_str(), O_RDONLY);
  std::vector<uint8_t> buffer(4096);
  Clock::time_point start = Clock::now();
  for (uint32_t page : pages) {
    if (::pread(fd, buffer.data(), buffer.size(), off_t{page} * 4096) != 4096) std::abort();
  }
  double seconds = Seconds(start);
  ::close(fd);
  return seconds;
}

// One round of the sequential reads: seconds taken by cat and by the two DOS reads.
struct Round {
  double cat = 0, host_pieces = 0, in_pc_memory = 0, in_host_memory = 0;
};

// The host reading the file with read() in the pieces DOS reads it in (a DOS call moves at most
// 64 KiB - 1, so a 64 KiB read is two calls of 32 KiB): the floor for a read through DOS.
double TimeHostPieces(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  std::vector<uint8_t> buffer(32 * 1024);
  Clock::time_point start = Clock::now();
  while (::read(fd, buffer.data(), buffer.size()) > 0) {
  }
  double seconds = Seconds(start);
  ::close(fd);
  return seconds;
}

// The DOS measurements, made by a program running in the PC.
class ReadingProgram : public pc::dos::Program {
 public:
  ReadingProgram(const fs::path& file, uint64_t file_bytes, const std::vector<uint32_t>& pages,
                 std::vector<Round>& rounds, double& random)
      : file_(file), file_bytes_(file_bytes), pages_(pages), rounds_(rounds), random_(random) {}

  int Run(pc::dos::ProcessContext& context) override {
    namespace dos = pc::dos;
    dos::Result<uint16_t> file = dos::Open(context, "C:\\BIG.DAT");
    if (!file.ok()) return 1;
    dos::Result<uint16_t> block = dos::Allocate(context, 0x1000);
    if (!block.ok()) return 4;
    std::span<uint8_t> pc_buffer =
        context.machine.memory().Bytes(uint32_t{block.value} << 4, 64 * 1024);
    std::vector<uint8_t> buffer(64 * 1024);
    for (Round& round : rounds_) {
      round.cat = bench::TimeCommand({"cat", file_.string()});
      round.host_pieces = TimeHostPieces(file_);
      if (!ReadWhole(context, file.value, pc_buffer, round.in_pc_memory)) return 2;
      if (!ReadWhole(context, file.value, buffer, round.in_host_memory)) return 2;
    }

    std::span<uint8_t> page(buffer.data(), 4096);
    Clock::time_point start = Clock::now();
    for (uint32_t p : pages_) {
      dos::Seek(context, file.value, static_cast<int32_t>(p * 4096u));
      if (dos::Read(context, file.value, page).value != 4096) return 3;
    }
    random_ = Seconds(start);
    dos::Close(context, file.value);
    dos::Free(context, block.value);
    return 0;
  }

 private:
  bool ReadWhole(pc::dos::ProcessContext& context, uint16_t file, std::span<uint8_t> buffer,
                 double& seconds) {
    pc::dos::Seek(context, file, 0);
    uint64_t total = 0;
    Clock::time_point start = Clock::now();
    for (;;) {
      pc::dos::Result<size_t> read = pc::dos::Read(context, file, buffer);
      if (!read.ok() || read.value == 0) break;
      total += read.value;
    }
    seconds = Seconds(start);
    return total == file_bytes_;
  }

  const fs::path& file_;
  uint64_t file_bytes_;
  const std::vector<uint32_t>& pages_;
  std::vector<Round>& rounds_;
  double& random_;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1024;
  int random_reads = argc > 2 ? std::atoi(argv[2]) : 200000;
  int round_count = argc > 3 ? std::atoi(argv[3]) : 5;
  uint64_t bytes = megabytes << 20;
  if (bytes == 0 || bytes > (uint64_t{4} << 30) - (1 << 20) || random_reads <= 0 ||
      round_count <= 0) {
    std::fprintf(stderr,
                 "usage: dos_read_throughput [megabytes, below 4096] [random reads] [rounds]\n");
    return 2;
  }

  char pattern[] = "/tmp/dos-read-bench-XXXXXX";
  fs::path folder = ::mkdtemp(pattern);
  fs::path file = folder / "BIG.DAT";
  MakeFile(file, bytes);
  std::vector<uint32_t> pages = RandomPages(bytes, random_reads);

  bench::TimeCommand({"cat", file.string()});  // into the page cache
  double pread = TimePread(file, pages);

  std::vector<Round> rounds(static_cast<size_t>(round_count));
  double random = 0;
  int code = bench::RunInPc(
      folder, [&] { return std::make_unique<ReadingProgram>(file, bytes, pages, rounds, random); });
  fs::remove_all(folder);
  if (code != 0) {
    std::fprintf(stderr, "the reading program failed (%d)\n", code);
    return 1;
  }

  std::vector<double> floor_ratios, pc_ratios, host_ratios;
  for (const Round& round : rounds) {
    std::printf(
        "round: cat %.3f s; read() in 32 KiB pieces %.3f s (%.2f x cat); dos::Read into PC memory "
        "%.3f s (%.2f x cat), into host memory %.3f s (%.2f x cat)\n",
        round.cat, round.host_pieces, round.host_pieces / round.cat, round.in_pc_memory,
        round.in_pc_memory / round.cat, round.in_host_memory, round.in_host_memory / round.cat);
    floor_ratios.push_back(round.host_pieces / round.cat);
    pc_ratios.push_back(round.in_pc_memory / round.cat);
    host_ratios.push_back(round.in_host_memory / round.cat);
  }
  auto sequential = [&](const char* where, const std::vector<double>& ratios) {
    std::printf("%llu MiB in 64 KiB pieces into %s: median %.2f x cat over %d rounds (goal 1.2)\n",
                static_cast<unsigned long long>(megabytes), where, Median(ratios), round_count);
  };
  std::printf("host read() in 32 KiB pieces: median %.2f x cat\n", Median(floor_ratios));
  sequential("PC memory  ", pc_ratios);
  sequential("host memory", host_ratios);
  std::printf(
      "random, %d reads of 4 KiB after a seek: DOS %.2f us, pread %.2f us each: %.2f x pread\n",
      random_reads, random * 1e6 / random_reads, pread * 1e6 / random_reads, random / pread);
  return 0;
}
