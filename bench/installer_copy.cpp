// How fast the installer copies a large program file through the PC, beside the host doing the
// same copy on the same file in the same run:
//   - the installer's copy loop (installer::CopyFile: DOS open, create, 3Fh/40h through one
//     65,520-byte buffer in PC memory, close) in a headless PC whose C: is a host folder;
//   - a plain C loop of read(2)/write(2) with a 65,520-byte buffer;
//   - cp.
// The file is made here, in a temporary folder, and read once before timing so that every copy
// reads it from the host's page cache; each copy writes a fresh destination file, removed after.
//   installer_copy [megabytes]

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_program.h"
#include "bench/host_timing.h"
#include "installer/buffer_io.h"
#include "installer/file_copy.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::MakeFile;
using bench::Seconds;

double TimeLoop(const fs::path& from, const fs::path& to) {
  Clock::time_point start = Clock::now();
  int in = ::open(from.c_str(), O_RDONLY);
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<uint8_t> buffer(installer::kCopyBufferLimit);
  for (;;) {
    ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n <= 0) break;
    if (::write(out, buffer.data(), static_cast<size_t>(n)) != n) break;
  }
  ::close(in);
  ::close(out);
  return Seconds(start);
}

// The installer's copy of C:\BIG.EXE to C:\OUT\BIG.EXE, timed inside the PC.
class CopyingProgram : public pc::dos::Program {
 public:
  explicit CopyingProgram(double& seconds) : seconds_(seconds) {}
  int Run(pc::dos::ProcessContext& context) override {
    std::optional<installer::MemoryBlock> buffer =
        installer::AllocateLargest(context, installer::kCopyBufferLimit);
    if (!buffer || buffer->bytes != installer::kCopyBufferLimit) return 4;
    Clock::time_point start = Clock::now();
    std::optional<installer::RuntimeError> failed =
        installer::CopyFile(context, "C:\\BIG.EXE", "C:\\OUT\\BIG.EXE", *buffer);
    seconds_ = Seconds(start);
    installer::FreeBlock(context, *buffer);
    return failed ? failed->code : 0;
  }

 private:
  double& seconds_;
};

double TimePc(const fs::path& folder) {
  double seconds = 0;
  int code = bench::RunInPc(folder, [&] { return std::make_unique<CopyingProgram>(seconds); });
  if (code != 0) {
    std::fprintf(stderr, "the copying program failed (%d)\n", code);
    std::exit(1);
  }
  return seconds;
}

bool SameSize(const fs::path& a, const fs::path& b) { return fs::file_size(a) == fs::file_size(b); }

}  // namespace

int main(int argc, char** argv) {
  uint64_t megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1024;
  uint64_t bytes = megabytes << 20;
  if (bytes == 0 || bytes >= (uint64_t{2} << 30)) {
    std::fprintf(stderr, "usage: installer_copy [megabytes, below 2048]\n");
    return 2;
  }
  char pattern[] = "/tmp/installer-copy-bench-XXXXXX";
  fs::path folder = ::mkdtemp(pattern);
  fs::path source = folder / "BIG.EXE";
  fs::path target = folder / "OUT" / "BIG.EXE";
  fs::create_directories(folder / "OUT");
  MakeFile(source, bytes);
  TimeLoop(source, target);  // the source into the page cache
  fs::remove(target);

  // Each measured twice, alternating, and the better time kept: the host's writeback of earlier
  // copies weighs on whichever copy runs while it happens.
  double pc = 1e9, loop = 1e9, cp = 1e9;
  for (int round = 0; round < 2; ++round) {
    pc = std::min(pc, TimePc(folder));
    if (!SameSize(source, target)) return 1;
    fs::remove(target);
    loop = std::min(loop, TimeLoop(source, target));
    fs::remove(target);
    cp = std::min(cp, bench::TimeCommand({"cp", source.string(), target.string()}));
    fs::remove(target);
  }
  fs::remove_all(folder);

  std::printf("copying %llu MiB through a 65,520-byte buffer:\n",
              static_cast<unsigned long long>(megabytes));
  std::printf("  installer in the PC %.3f s (%.0f MiB/s)\n", pc,
              static_cast<double>(megabytes) / pc);
  std::printf("  C read/write loop   %.3f s: PC = %.2f x the loop\n", loop, pc / loop);
  std::printf("  cp                  %.3f s: PC = %.2f x cp\n", cp, pc / cp);
  return 0;
}
