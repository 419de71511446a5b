// Handles beyond open/read/write: the 32-bit and 64-bit seeks on a file larger than 4 GiB, file
// date and time (57h), handle duplication (45h/46h), and what a program learns of itself from its
// environment.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/dos/tests/dos_test_fixture.h"

namespace pc::dos {
namespace {

using HandleTest = DosTest;

// Checks handle calls against a real DOS kernel in the emulated machine. Each test passes a lambda
// to Run, which executes it as a program, and the DOS wrappers inside take that program's context.
// Files are prepared or inspected on the host side through root, WriteHostFile and ReadHostFile,
// so host and DOS views can be compared. Several tests also hook int 21h to see which calls and
// buffers a wrapper really uses; such a handler must pass each call on to the previous vector.
// Checks on host files come after Run, when the program has ended.
constexpr uint64_t kFiveGiB = uint64_t{5} << 30;

TEST_F(HandleTest, LongSeekReachesTheEndOfAFileLargerThanFourGigabytes) {
  // Sparse: five GiB of nothing, then a tail the program must find.
  std::filesystem::path big = root / "c" / "HUGE.BIN";
  int fd = ::open(big.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  // Writing at offset 5 GiB leaves a hole before it, so the host need not store the gap. The file
  // size becomes 5 GiB + 4.
  ASSERT_EQ(::pwrite(fd, "TAIL", 4, static_cast<off_t>(kFiveGiB)), 4);
  ::close(fd);
  Run([&](ProcessContext& context) {
    auto handle = Open(context, "HUGE.BIN");
    EXPECT_TRUE(handle.ok());
    auto end = LongSeek(context, handle.value, -4, SeekFrom::kEnd);
    EXPECT_TRUE(end.ok());
    // Four bytes back from the end: (5 GiB + 4) - 4 is exactly 5 GiB, a position that needs more
    // than 32 bits.
    EXPECT_EQ(end.value.position, kFiveGiB);
    EXPECT_EQ(end.value.size, kFiveGiB + 4);
    std::vector<uint8_t> tail(8);
    // Eight bytes are asked for but only four remain, so a short count marks the end of the file
    // and is not an error.
    EXPECT_EQ(Read(context, handle.value, tail).value, 4u);
    EXPECT_EQ(std::string(tail.begin(), tail.begin() + 4), "TAIL");

    // 42h cannot say where the end is: an error, not the position modulo 4 GiB.
    EXPECT_EQ(Seek(context, handle.value, 0, SeekFrom::kEnd).error, error::kSeekError);
    // The read left the position at 5 GiB + 4, so even asking for the current position fails. Cut
    // to 32 bits it would read as 1 GiB + 4, which a program could not tell from a true answer.
    EXPECT_EQ(Seek(context, handle.value, 0, SeekFrom::kCurrent).error, error::kSeekError);
    // Within 4 GiB it works as before, and the 64-bit seek agrees.
    EXPECT_EQ(Seek(context, handle.value, -1, SeekFrom::kStart).value, 0xFFFFFFFFu);
    // One step from 0xFFFFFFFF crosses the 32-bit limit: the result is 0x100000000, not 0.
    EXPECT_EQ(LongSeek(context, handle.value, 1, SeekFrom::kCurrent).value.position,
              uint64_t{1} << 32);
    // The 64-bit seek takes its offset as signed, so -1 from the start lies before the file and is
    // refused, while 42h above took the same -1 as the unsigned offset 0xFFFFFFFF.
    EXPECT_EQ(LongSeek(context, handle.value, -1, SeekFrom::kStart).error, error::kSeekError);

    // find-first's 32-bit size saturates.
    auto found = FindFirst(context, "HUGE.BIN");
    EXPECT_EQ(found.value.size, 0xFFFFFFFFu);
    Close(context, handle.value);
    return 0;
  });
}

TEST_F(HandleTest, PlainSeekStillWrapsBeforeTheStartAsDosDoes) {
  WriteHostFile("c/SMALL.TXT", "abc");
  Run([&](ProcessContext& context) {
    auto handle = Open(context, "SMALL.TXT");
    // Position 0 minus 1 wraps to 0xFFFFFFFF and is reported as a success.
    EXPECT_EQ(Seek(context, handle.value, -1, SeekFrom::kCurrent).value, 0xFFFFFFFFu);
    // A seek from the start does not depend on the wrapped position left by the line above, so the
    // handle is usable again.
    auto at = LongSeek(context, handle.value, 1, SeekFrom::kStart);
    EXPECT_EQ(at.value.position, 1u);
    EXPECT_EQ(at.value.size, 3u);
    // Devices have no position.
    auto device = LongSeek(context, kStdout, 100, SeekFrom::kStart);
    EXPECT_TRUE(device.ok());
    EXPECT_EQ(device.value.position, 0u);
    // Handle 19 is the last of the 20 slots and nothing was opened in it, so this tests an unused
    // handle, not one out of range.
    EXPECT_EQ(LongSeek(context, 19, 0).error, error::kInvalidHandle);
    Close(context, handle.value);
    return 0;
  });
}

TEST_F(HandleTest, FileDateAndTimeStandAfterLaterWrites) {
  // DOS packs the time as hours, minutes and two-second units, and the date as years since 1980,
  // month and day. 13:45:30 gives 0x6800 + 0x5A0 + 15 = 0x6DAF; 15 June 1992 gives 0x1800 + 0xC0 +
  // 15 = 0x18CF. Odd seconds cannot be stored, so the stamp uses an even one.
  const FileStamp kStamp{static_cast<uint16_t>(13 << 11 | 45 << 5 | 30 / 2),
                         static_cast<uint16_t>((1992 - 1980) << 9 | 6 << 5 | 15)};
  Run([&](ProcessContext& context) {
    auto handle = Create(context, "STAMPED.TXT");
    EXPECT_TRUE(SetFileStamp(context, handle.value, kStamp).ok());
    auto read = GetFileStamp(context, handle.value);
    EXPECT_EQ(read.value.time, kStamp.time);
    EXPECT_EQ(read.value.date, kStamp.date);
    // A write would normally renew the file's time. The stamp set by the program has to win, both
    // over this write and over the close that follows.
    Write(context, handle.value, "written after the stamp");
    Close(context, handle.value);
    auto found = FindFirst(context, "STAMPED.TXT");
    EXPECT_EQ(found.value.time, kStamp.time);
    EXPECT_EQ(found.value.date, kStamp.date);
    // The handle value is stale after the close, so the call must fail and not report the stamp of
    // the file it once named.
    EXPECT_EQ(GetFileStamp(context, handle.value).error, error::kInvalidHandle);
    return 0;
  });
}

TEST_F(HandleTest, DuplicatedHandlesShareThePositionAndCloseApart) {
  WriteHostFile("c/SHARED.TXT", "0123456789");
  Run([&](ProcessContext& context) {
    auto first = Open(context, "SHARED.TXT");
    auto second = Duplicate(context, first.value);
    EXPECT_TRUE(second.ok());
    EXPECT_NE(second.value, first.value);
    std::vector<uint8_t> two(2);
    Read(context, first.value, two);
    // Seeking by 0 from the current position only reads it. The two bytes were read through the
    // first handle, yet the second reports 2.
    EXPECT_EQ(Seek(context, second.value, 0, SeekFrom::kCurrent).value, 2u)
        << "one file, one position";
    EXPECT_TRUE(Close(context, first.value).ok());
    EXPECT_EQ(Read(context, second.value, two).value, 2u) << "the copy stays open";
    // Reading goes on at offset 2, where the digit is '2'. Closing the first handle neither closed
    // the file nor moved the position.
    EXPECT_EQ(two[0], '2');

    // 46h: standard output now writes into the file; the file it replaced (CON) stays open for
    // the other handles that name it.
    auto out = Create(context, "OUT.TXT");
    EXPECT_TRUE(ForceDuplicate(context, out.value, kStdout).ok());
    ConsoleWrite(context, "redirected");
    // Source and target are the same handle. This must leave the file open: closing the target
    // first, as for other handles, would close the source too.
    EXPECT_TRUE(ForceDuplicate(context, out.value, out.value).ok());
    Close(context, out.value);
    // The file is named by two handles, so both are closed before its contents are compared on the
    // host.
    Close(context, kStdout);
    EXPECT_TRUE(DeviceInfo(context, kStderr).ok());
    EXPECT_EQ(Duplicate(context, 19).error, error::kInvalidHandle);
    // Handle 20 is just past the table of 0 to 19, so here the target is the invalid one while the
    // source is open.
    EXPECT_EQ(ForceDuplicate(context, second.value, 20).error, error::kInvalidHandle);
    Close(context, second.value);
    return 0;
  });
  EXPECT_EQ(ReadHostFile("c/OUT.TXT"), "redirected");
}

TEST_F(HandleTest, DuplicateFailsWhenEveryHandleIsInUse) {
  WriteHostFile("c/ONE.TXT", "1");
  Run([&](ProcessContext& context) {
    auto handle = Open(context, "ONE.TXT");
    int copies = 0;
    while (Duplicate(context, handle.value).ok()) ++copies;
    EXPECT_EQ(copies, 20 - 6) << "20 handles: five standard ones and the file";
    // Failure must leave the table as it was: asking again gives the same error.
    EXPECT_EQ(Duplicate(context, handle.value).error, error::kTooManyOpenFiles);
    return 0;
  });
}

TEST_F(HandleTest, BuffersInPcMemoryGoToDosAsTheyAre) {
  std::vector<uint8_t> data(40000);
  // The i / 256 term keeps the pattern from repeating every 256 bytes. Byte 0 is 0, while byte 256
  // is 3328 + 1, which cuts to 1, so a piece copied to or from the wrong place shows up.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 13 + i / 256);
  std::vector<uint16_t> buffers_seen;
  uint16_t block_segment = 0;
  Run([&](ProcessContext& context) {
    auto block = Allocate(context, 0x1000);
    block_segment = block.value;
    // A span straight over the 0x1000 paragraphs of the block: segment times 16 is the linear
    // address, and 0x1000 * 16 is 0x10000 bytes.
    std::span<uint8_t> pc_buffer = machine.memory().Bytes(uint32_t{block.value} << 4, 0x10000);
    // The handler notes DS for 3Fh (read) and 40h (write), the segment of the buffer DOS is given.
    // It holds previous by reference because Hook returns the old vector only after the handler
    // has been made.
    FarPtr previous = Hook(context, 0x21, [&](Registers& regs) {
      if (regs.ah() == 0x3F || regs.ah() == 0x40) buffers_seen.push_back(regs.ds);
      machine.Call(previous, regs);
    });
    auto file = Create(context, "DIRECT.BIN");
    std::copy(data.begin(), data.end(), pc_buffer.begin());
    EXPECT_EQ(Write(context, file.value, pc_buffer.first(data.size())).value, data.size());
    Seek(context, file.value, 0);
    // Clearing the buffer first means the comparison below can succeed only if the read really
    // brought the data back.
    std::fill(pc_buffer.begin(), pc_buffer.end(), 0);
    EXPECT_EQ(Read(context, file.value, pc_buffer).value, data.size())
        << "short at the end of the file";
    Unhook(0x21, previous);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), pc_buffer.begin()));
    Close(context, file.value);
    return 0;
  });
  EXPECT_EQ(ReadHostFile("c/DIRECT.BIN"), std::string(data.begin(), data.end()));
  // Two pieces each way, both in the block itself: no transfer buffer between.
  ASSERT_EQ(buffers_seen.size(), 4u);
  // The segment may move up inside the block from one piece to the next, so the check is for the
  // range of the block and not for its first segment.
  for (uint16_t segment : buffers_seen) {
    EXPECT_GE(segment, block_segment);
    EXPECT_LT(segment, block_segment + 0x1000);
  }
}

TEST_F(HandleTest, WholeFilesThroughDos) {
  std::string text(10000, 'x');
  text[9999] = 'z';
  WriteHostFile("c/DATA.TXT", text);
  Run([&](ProcessContext& context) {
    auto whole = ReadWholeFile(context, "DATA.TXT");
    EXPECT_TRUE(whole.ok());
    EXPECT_EQ(whole.value, text);
    EXPECT_EQ(ReadWholeFile(context, "DATA.TXT", 5000).value, text.substr(0, 5000))
        << "cut at the limit";
    EXPECT_EQ(ReadWholeFile(context, "NONE.TXT").error, error::kFileNotFound);
    auto handle = Open(context, "DATA.TXT");
    EXPECT_EQ(handle.value, 5) << "the file was closed again: the first free handle is free";
    return 0;
  });
}

TEST_F(HandleTest, AnOpenFileIsReadOnFromWhereItStandsThroughTheTransferBufferOnly) {
  std::string text(10000, 'x');
  text[9999] = 'z';
  WriteHostFile("c/DATA.TXT", text);
  std::vector<uint8_t> functions;
  std::vector<uint16_t> read_buffers;
  Run([&](ProcessContext& context) {
    FarPtr previous = Hook(context, 0x21, [&](Registers& regs) {
      functions.push_back(regs.ah());
      if (regs.ah() == 0x3F) read_buffers.push_back(regs.ds);
      machine.Call(previous, regs);
    });
    auto file = Open(context, "DATA.TXT");
    Seek(context, file.value, 1000);
    auto rest = ReadRest(context, file.value, 8000);
    EXPECT_TRUE(rest.ok());
    // Bytes 1000 to 8999 are returned. The 'z' at 9999 lies beyond the limit and must not appear.
    EXPECT_EQ(rest.value, text.substr(1000, 8000)) << "from the position, cut at the limit";

    Seek(context, file.value, 0);
    std::vector<size_t> pieces;
    auto handed = ReadInPieces(context, file.value, [&](std::string_view piece) {
      pieces.push_back(piece.size());
      return pieces.size() < 2;
    });
    EXPECT_EQ(pieces, (std::vector<size_t>{4096, 4096})) << "no third piece once take said stop";
    EXPECT_EQ(handed.value, 8192u);
    // The position equals the bytes handed over, 2 * 4096, so nothing was read ahead and lost when
    // the callback stopped.
    EXPECT_EQ(Seek(context, file.value, 0, SeekFrom::kCurrent).value, 8192u);
    Close(context, file.value);

    auto written = Open(context, "DATA.TXT", open_mode::kWrite);
    auto refused = ReadRest(context, written.value, 100);
    EXPECT_EQ(refused.error, error::kAccessDenied) << "a file open only for writing";
    Close(context, written.value);
    Unhook(0x21, previous);
    // Checked inside the program because the segment of the transfer buffer comes from its
    // context.
    for (uint16_t segment : read_buffers) EXPECT_EQ(segment, context.transfer_buffer.segment);
    return 0;
  });
  // 48h is the DOS call that allocates memory. A resident program reading a file may have none to
  // take, so these reads must do without it.
  EXPECT_EQ(std::count(functions.begin(), functions.end(), 0x48), 0) << "no DOS memory taken";
}

TEST_F(HandleTest, ProgramPathAndEnvironmentVariables) {
  Run([&](ProcessContext& context) {
    EXPECT_EQ(ProgramPath(context), "C:\\TEST.EXE");
    EXPECT_EQ(EnvironmentVariable(context, "COMSPEC"), "C:\\COMMAND.COM");
    EXPECT_EQ(EnvironmentVariable(context, "PATH"), "C:\\");
    // PAT is only the beginning of PATH: a name matches as a whole, up to the equals sign.
    EXPECT_EQ(EnvironmentVariable(context, "PAT"), std::nullopt);
    EXPECT_EQ(EnvironmentVariable(context, "NOTSET"), std::nullopt);
    return 0;
  });
}

TEST_F(HandleTest, LargestFreeBlockIsWhatAllocateCanGive) {
  Run([&](ProcessContext& context) {
    uint16_t largest = LargestFreeBlock(context);
    EXPECT_GT(largest, 0x1000);
    auto block = Allocate(context, largest);
    EXPECT_TRUE(block.ok());
    // With the largest block taken no smaller one is left over, so the answer is 0 and not an
    // error.
    EXPECT_EQ(LargestFreeBlock(context), 0);
    Free(context, block.value);
    EXPECT_EQ(LargestFreeBlock(context), largest);
    return 0;
  });
}

}  // namespace
}  // namespace pc::dos
