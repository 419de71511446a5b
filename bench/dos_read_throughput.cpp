// How fast a program reads a host file through DOS, beside the host doing the same on the same
// data in the same run:
//   1. a 1 GiB file read front to back through dos::Read in 64 KiB pieces, against
//      `cat file >/dev/null`: into a 64 KiB block of PC memory the program got from DOS (where a
//      program of the time reads), and into an ordinary C++ buffer (through a DOS block taken for
//      each call); goal: 1.2 x cat;
//   2. 4 KiB reads at random 4 KiB-aligned places, each after a seek (dos::Seek + dos::Read),
//      against the host's pread of the same places.
// The file is made here, in a temporary folder, and read once before timing so that both sides
// read it from the host's page cache.
//   dos_read_throughput [megabytes] [random reads]

#include <fcntl.h>
#include <unistd.h>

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

// The two DOS measurements, made by a program running in the PC.
class ReadingProgram : public pc::dos::Program {
 public:
  ReadingProgram(uint64_t file_bytes, const std::vector<uint32_t>& pages, double& in_pc_memory,
                 double& in_host_memory, double& random)
      : file_bytes_(file_bytes),
        pages_(pages),
        in_pc_memory_(in_pc_memory),
        in_host_memory_(in_host_memory),
        random_(random) {}

  int Run(pc::dos::ProcessContext& context) override {
    namespace dos = pc::dos;
    dos::Result<uint16_t> file = dos::Open(context, "C:\\BIG.DAT");
    if (!file.ok()) return 1;
    dos::Result<uint16_t> block = dos::Allocate(context, 0x1000);
    if (!block.ok()) return 4;
    std::span<uint8_t> pc_buffer =
        context.machine.memory().Bytes(uint32_t{block.value} << 4, 64 * 1024);
    std::vector<uint8_t> buffer(64 * 1024);
    if (!ReadWhole(context, file.value, pc_buffer, in_pc_memory_)) return 2;
    if (!ReadWhole(context, file.value, buffer, in_host_memory_)) return 2;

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

  uint64_t file_bytes_;
  const std::vector<uint32_t>& pages_;
  double& in_pc_memory_;
  double& in_host_memory_;
  double& random_;
};

}  // namespace

int main(int argc, char** argv) {
  uint64_t megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1024;
  int random_reads = argc > 2 ? std::atoi(argv[2]) : 200000;
  uint64_t bytes = megabytes << 20;
  if (bytes == 0 || bytes > (uint64_t{4} << 30) - (1 << 20) || random_reads <= 0) {
    std::fprintf(stderr, "usage: dos_read_throughput [megabytes, below 4096] [random reads]\n");
    return 2;
  }

  char pattern[] = "/tmp/dos-read-bench-XXXXXX";
  fs::path folder = ::mkdtemp(pattern);
  fs::path file = folder / "BIG.DAT";
  MakeFile(file, bytes);
  std::vector<uint32_t> pages = RandomPages(bytes, random_reads);

  bench::TimeCommand({"cat", file.string()});  // into the page cache
  double cat = bench::TimeCommand({"cat", file.string()});
  double pread = TimePread(file, pages);

  double in_pc_memory = 0, in_host_memory = 0, random = 0;
  int code = bench::RunInPc(folder, [&] {
    return std::make_unique<ReadingProgram>(bytes, pages, in_pc_memory, in_host_memory, random);
  });
  fs::remove_all(folder);
  if (code != 0) {
    std::fprintf(stderr, "the reading program failed (%d)\n", code);
    return 1;
  }

  auto sequential = [&](const char* where, double seconds) {
    std::printf(
        "%llu MiB in 64 KiB pieces into %s: dos::Read %.3f s, cat %.3f s: %.2f x cat (%.0f MiB/s; goal 1.2)\n",
        static_cast<unsigned long long>(megabytes), where, seconds, cat, seconds / cat,
        static_cast<double>(megabytes) / seconds);
  };
  sequential("PC memory  ", in_pc_memory);
  sequential("host memory", in_host_memory);
  std::printf(
      "random, %d reads of 4 KiB after a seek: DOS %.2f us, pread %.2f us each: %.2f x pread\n",
      random_reads, random * 1e6 / random_reads, pread * 1e6 / random_reads, random / pread);
  return 0;
}
