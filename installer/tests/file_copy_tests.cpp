#include "installer/file_copy.h"

#include <gtest/gtest.h>

#include "installer/tests/probe_fixture.h"

namespace installer {
namespace {

class FileCopyTest : public testing::ProbeTest {
 protected:
  // Copies in the probe through a buffer of the largest free block; the error number or 0.
  int Copy(const std::string& source, const std::string& destination, int times = 1,
           uint32_t free_memory = 0) {
    return RunProbe([&, times, free_memory](pc::dos::ProcessContext& context) {
      if (free_memory) LeaveFreeMemory(context, free_memory);
      std::optional<MemoryBlock> buffer = AllocateLargest(context, kCopyBufferLimit);
      if (!buffer) return 99;
      buffer_bytes_ = buffer->bytes;
      int code = 0;
      for (int i = 0; i < times; ++i) {
        auto failed = CopyFile(context, source, destination, *buffer,
                               [this](uint64_t copied) { progress_.push_back(copied); });
        if (failed) code = failed->code;
      }
      FreeBlock(context, *buffer);
      return code;
    });
  }

  static std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 977) & 0xFF);
    return bytes;
  }

  uint32_t buffer_bytes_ = 0;
  std::vector<uint64_t> progress_;
};

TEST_F(FileCopyTest, CopiesByteForByteThroughOneBuffer) {
  const std::string content = Pattern(200000);
  WriteFile("DISK/VIEWER.EXE", content);
  WriteFile("DEST/VIEWER.EXE", std::string(300000, 'o'));  // replaced without a question
  ASSERT_EQ(Copy("C:\\DISK\\VIEWER.EXE", "C:\\DEST\\VIEWER.EXE"), 0);
  EXPECT_EQ(buffer_bytes_, kCopyBufferLimit);
  EXPECT_TRUE(ReadFile("DEST/VIEWER.EXE") == content);
  EXPECT_EQ(progress_, (std::vector<uint64_t>{65520, 131040, 196560, 200000}));
}

TEST_F(FileCopyTest, SmallHeapGivesASmallerBuffer) {
  const std::string content = Pattern(50000);
  WriteFile("A.DAT", content);
  ASSERT_EQ(Copy("C:\\A.DAT", "C:\\B.DAT", 1, 20000), 0);
  EXPECT_EQ(buffer_bytes_, 20000u / 16 * 16);
  EXPECT_TRUE(ReadFile("B.DAT") == content);
}

TEST_F(FileCopyTest, AReadOnlySourceIsCopied) {
  WriteFile("RO.DAT", "kept");
  std::filesystem::permissions(folder_ / "RO.DAT", std::filesystem::perms::owner_read);
  EXPECT_EQ(Copy("C:\\RO.DAT", "C:\\COPY.DAT"), 0);
  EXPECT_EQ(ReadFile("COPY.DAT"), "kept");
}

TEST_F(FileCopyTest, FailuresAreReportedAndLeaveNoFileOpen) {
  EXPECT_EQ(Copy("C:\\MISSING.EXE", "C:\\OUT.EXE"), 2);
  EXPECT_FALSE(FileExists("OUT.EXE"));
  WriteFile("IN.EXE", "x");
  // Forty failed creations in one process: a source left open each time would exhaust the
  // handles and turn "path not found" into "too many open files".
  EXPECT_EQ(Copy("C:\\IN.EXE", "C:\\NO\\SUCH\\OUT.EXE", 40), 3);
  // And forty good copies in one process close both files each time.
  EXPECT_EQ(Copy("C:\\IN.EXE", "C:\\OUT.EXE", 40), 0);
}

TEST_F(FileCopyTest, AShortWriteIsAnErrorAndLeavesNoFile) {
  WriteFile("BIG.EXE", Pattern(100000));
  WriteFile("OUT/BIG.EXE", "an older copy");
  config_.pc.dos.drives[0].free_bytes = 70000;
  EXPECT_EQ(Copy("C:\\BIG.EXE", "C:\\OUT\\BIG.EXE"), kDiskFull);
  EXPECT_FALSE(FileExists("OUT/BIG.EXE"));
  EXPECT_FALSE(FileExists("OUT/BIG.$$$"));
}

TEST_F(FileCopyTest, ACopyCutOffByThePcsEndLeavesNoFileThatLooksFinished) {
  const std::string content = Pattern(200000);
  WriteFile("DISK/VIEWER.EXE", content);
  std::filesystem::create_directories(folder_ / "DEST");
  // The PC is switched off (a hang-up, SIGTERM) after the first buffer-full is written.
  RunProbe([](pc::dos::ProcessContext& context) {
    std::optional<MemoryBlock> buffer = AllocateLargest(context, kCopyBufferLimit);
    CopyFile(context, "C:\\DISK\\VIEWER.EXE", "C:\\DEST\\VIEWER.EXE", *buffer,
             [](uint64_t) { throw pc::PowerOff{}; });
    return 0;
  });
  EXPECT_FALSE(FileExists("DEST/VIEWER.EXE"));
  EXPECT_EQ(ReadFile("DEST/VIEWER.$$$").size(), kCopyBufferLimit)
      << "the part copied, under a name of its own";
  // The next copy takes that name again and leaves only the finished file.
  ASSERT_EQ(Copy("C:\\DISK\\VIEWER.EXE", "C:\\DEST\\VIEWER.EXE"), 0);
  EXPECT_TRUE(ReadFile("DEST/VIEWER.EXE") == content);
  EXPECT_FALSE(FileExists("DEST/VIEWER.$$$"));
}

}  // namespace
}  // namespace installer
