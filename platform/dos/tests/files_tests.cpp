// Files, devices, directories and find first/next over real host folders.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include <vector>

#include "platform/dos/tests/dos_test_fixture.h"

namespace pc::dos {
namespace {

// Runs small fixture programs that make DOS calls on files, devices and directories, and compares
// the results with the host folder, the screen or the printer. A typical test writes host files,
// does its DOS calls in the lambda given to Run, and looks at the host side after the program has
// ended. Names without a drive letter land on C:, the current drive of the program. Checks inside
// the lambdas are EXPECTs, because a gtest ASSERT returns without a value and the lambda must
// return an exit code.
class FilesTest : public DosTest {
 protected:
  // Keeps the names in the order DOS gives them, so callers check the order as well. The search
  // has to end with kNoMoreFiles; another error fails the test even if the names collected so far
  // look right.
  std::vector<std::string> FindAll(ProcessContext& context, std::string_view pattern,
                                   uint8_t attributes) {
    std::vector<std::string> names;
    auto found = FindFirst(context, pattern, attributes);
    while (found.ok()) {
      names.push_back(found.value.name);
      found = FindNext(context);
    }
    EXPECT_EQ(found.error, error::kNoMoreFiles);
    return names;
  }
  // Returns the text of the file, or "error N" when it does not open, so that a failure shows up
  // in the caller's comparison. It makes a single read of at most 256 bytes, so it suits short
  // files.
  std::string ReadAll(ProcessContext& context, std::string_view path) {
    auto handle = Open(context, path);
    if (!handle.ok()) return "error " + std::to_string(handle.error);
    std::vector<uint8_t> bytes(256);
    auto count = Read(context, handle.value, bytes);
    Close(context, handle.value);
    return std::string(bytes.begin(), bytes.begin() + static_cast<long>(count.value));
  }
};

TEST_F(FilesTest, WriteSeekReadAndTruncate) {
  Run([&](ProcessContext& context) {
    auto handle = Create(context, "C:\\NOTES.TXT");
    EXPECT_TRUE(handle.ok());
    EXPECT_EQ(Write(context, handle.value, "hello world").value, 11u);
    // Five back from the end of 11 bytes is position 6, the "w" of "world".
    EXPECT_EQ(Seek(context, handle.value, -5, SeekFrom::kEnd).value, 6u);
    std::vector<uint8_t> five(5);
    EXPECT_EQ(Read(context, handle.value, five).value, 5u);
    EXPECT_EQ(std::string(five.begin(), five.end()), "world");
    // The end of the file is a successful read of 0 bytes, not an error.
    EXPECT_EQ(Read(context, handle.value, five).value, 0u) << "at the end of the file";
    // Truncate cuts at the current position, so seeking to 5 first is what leaves "hello".
    Seek(context, handle.value, 5);
    EXPECT_TRUE(Truncate(context, handle.value).ok());
    EXPECT_TRUE(Close(context, handle.value).ok());
    // The first close freed the handle, so the second finds nothing behind it.
    EXPECT_EQ(Close(context, handle.value).error, error::kInvalidHandle);
    return 0;
  });
  EXPECT_EQ(ReadHostFile("c/NOTES.TXT"), "hello");
}

TEST_F(FilesTest, LargeReadsAndWritesGoThroughTheTransferBufferInPieces) {
  std::vector<uint8_t> data(10000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  std::vector<uint8_t> back(data.size());
  Run([&](ProcessContext& context) {
    auto handle = Create(context, "BIG.BIN");
    // The count has to be the sum over the pieces, not that of the last one.
    EXPECT_EQ(Write(context, handle.value, data).value, data.size());
    Seek(context, handle.value, 0);
    EXPECT_EQ(Read(context, handle.value, back).value, data.size());
    Close(context, handle.value);
    return 0;
  });
  EXPECT_EQ(back, data);
}

// A large read into a host buffer goes through a DOS block taken for the call, which is given
// back; with no room for one it goes through the transfer buffer, with the same bytes.
TEST_F(FilesTest, LargeReadsIntoHostMemoryGetTheSameBytesWithOrWithoutRoom) {
  // 100,000 bytes are more than the 16-bit count of one DOS read can ask for, so several calls are
  // needed in either case.
  std::vector<uint8_t> data(100000);
  // The i / 4096 term makes each 4096-byte stretch differ from the one before: byte 0 is 0, while
  // byte 4096 is 28,673 cut to 8 bits, which is 1. A piece that is repeated or put in the wrong
  // place therefore shows.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + i / 4096);
  std::vector<uint8_t> with_room(data.size()), without_room(data.size());
  uint16_t free_before = 0, free_after = 0;
  Run([&](ProcessContext& context) {
    auto handle = Create(context, "BIG.BIN");
    EXPECT_EQ(Write(context, handle.value, data).value, data.size());
    // Measured after the file is created, so that the two figures differ only by what the read
    // does to memory.
    free_before = LargestFreeBlock(context);
    Seek(context, handle.value, 0);
    EXPECT_EQ(Read(context, handle.value, with_room).value, data.size());
    free_after = LargestFreeBlock(context);
    // Taking the whole largest block leaves 0 paragraphs free, which forces the next read through
    // the transfer buffer.
    auto all = Allocate(context, free_after);
    EXPECT_TRUE(all.ok());
    EXPECT_EQ(LargestFreeBlock(context), 0);
    Seek(context, handle.value, 0);
    EXPECT_EQ(Read(context, handle.value, without_room).value, data.size());
    Free(context, all.value);
    Close(context, handle.value);
    return 0;
  });
  EXPECT_EQ(with_room, data);
  EXPECT_EQ(without_room, data);
  EXPECT_EQ(free_after, free_before) << "the block is given back";
}

// With nothing hooked on int 21h, nobody can look at the DOS block a read into a host buffer goes
// through, so DOS reads straight into the host buffer and the block never gets the bytes. A hook
// may look at the caller's buffer after the call, so then the block gets them, and the host buffer
// a copy. Either way the count, the file position and the errors are DOS's own.
TEST_F(FilesTest, ReadsIntoHostMemoryKeepPositionCountAndErrorsWithOrWithoutAHook) {
  std::vector<uint8_t> data(100000);
  // The + 1 makes the first byte 1, unlike the zeros that `back` starts with.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 11 + i / 4096 + 1);
  WriteHostFile("c/BIG.BIN", std::string(data.begin(), data.end()));
  WriteHostFile("c/OUT.BIN", "");
  for (bool hooked : {false, true}) {
    SCOPED_TRACE(hooked ? "int 21h hooked" : "nothing on int 21h");
    std::vector<uint8_t> back(data.size(), 0);
    std::vector<uint8_t> seen_by_hook;
    std::vector<uint8_t> in_block;
    uint16_t free_before = 0, free_after = 0;
    Run([&](ProcessContext& context) {
      FarPtr previous{};
      if (hooked) {
        // Stands between the program and DOS, as a resident program would, and collects the bytes
        // it finds in the caller's buffer after each successful read.
        previous = Hook(context, 0x21, [&](Registers& regs) {
          const FarPtr buffer{regs.ds, regs.dx};
          // Has to be noted before the call, since DOS returns the byte count in AX and so
          // overwrites the function number in AH.
          const bool read = regs.ah() == 0x3F;
          machine.Call(previous, regs);
          if (read && !regs.carry()) {
            std::span<const uint8_t> got = machine.memory().Bytes(buffer.Linear(), regs.ax);
            seen_by_hook.insert(seen_by_hook.end(), got.begin(), got.end());
          }
        });
      }
      // Where the read's block goes: the start of the largest free block, marked beforehand.
      auto probe = Allocate(context, 0x1000);
      // A segment counts 16-byte paragraphs, so shifting it left by 4 gives the linear address.
      const uint32_t block_at = uint32_t{probe.value} << 4;
      // 0x10000 bytes are exactly the 0x1000 paragraphs of the probe, so the marking stays inside
      // memory this program owns at that moment. The probe is freed next so that the read's own
      // block can start at the same place.
      machine.memory().Fill(block_at, 0xEE, 0x10000);
      Free(context, probe.value);
      free_before = LargestFreeBlock(context);

      auto file = Open(context, "BIG.BIN");
      Seek(context, file.value, 10);
      // The buffer has room for 100,000 bytes, but from position 10 the file has 99,990 left.
      EXPECT_EQ(Read(context, file.value, back).value, data.size() - 10) << "short at the end";
      // Moving by 0 from the current position changes nothing and returns the position. It must
      // have advanced even when DOS read straight into host memory.
      EXPECT_EQ(Seek(context, file.value, 0, SeekFrom::kCurrent).value, data.size());
      EXPECT_EQ(Read(context, file.value, back).value, 0u) << "at the end";
      // Goes to position 94,000; the 5000 bytes read from there end at 99,000, which is the size
      // less 1000.
      Seek(context, file.value, -6000, SeekFrom::kEnd);
      std::vector<uint8_t> tail(5000);
      EXPECT_EQ(Read(context, file.value, tail).value, 5000u);
      EXPECT_TRUE(std::equal(tail.begin(), tail.end(), data.end() - 6000));
      EXPECT_EQ(Seek(context, file.value, 0, SeekFrom::kCurrent).value, data.size() - 1000);
      Close(context, file.value);
      // This and the next failing read are given `back` again, and the comparison after the run
      // shows that they left its contents alone.
      EXPECT_EQ(Read(context, file.value, back).error, error::kInvalidHandle);
      auto write_only = Open(context, "OUT.BIN", open_mode::kWrite);
      EXPECT_EQ(Read(context, write_only.value, back).error, error::kAccessDenied);
      Close(context, write_only.value);

      // 4096 is less than the 5000 bytes of the last successful read, so with a hook the whole
      // sample comes from that read.
      std::span<const uint8_t> block = machine.memory().Bytes(block_at, 4096);
      in_block.assign(block.begin(), block.end());
      free_after = LargestFreeBlock(context);
      // The handler uses variables of this pass of the loop, so it must be gone before the program
      // returns.
      if (hooked) Unhook(0x21, previous);
      return 0;
    });
    // The file was read from position 10, so back[0] is data[10].
    EXPECT_TRUE(std::equal(data.begin() + 10, data.end(), back.begin()));
    // The last read went through the block: with a hook it holds what the hook saw.
    const std::vector<uint8_t> untouched(in_block.size(), 0xEE);
    if (hooked) {
      EXPECT_TRUE(std::equal(in_block.begin(), in_block.end(), data.end() - 6000));
    } else {
      EXPECT_EQ(in_block, untouched);
    }
    EXPECT_EQ(free_after, free_before) << "the memory chain is whole and the blocks given back";
    if (hooked) {
      // 99,990 bytes from the first read and 5000 from the last make 104,990; the read at the end
      // of the file adds none. An ASSERT, because the comparison below walks through 99,990 of
      // them.
      ASSERT_EQ(seen_by_hook.size(), data.size() - 10 + 5000);
      EXPECT_TRUE(std::equal(data.begin() + 10, data.end(), seen_by_hook.begin()));
    }
  }
}

TEST_F(FilesTest, ErrorCodesAsDosGivesThem) {
  WriteHostFile("c/RO.TXT", "x");
  WriteHostFile("c/RW.TXT", "kept");
  // Taking away the host's write permission is what makes DOS treat the file as read-only.
  std::filesystem::permissions(root / "c" / "RO.TXT", std::filesystem::perms::owner_read);
  Run([&](ProcessContext& context) {
    struct Case {
      const char* path;
      uint8_t mode;
      uint16_t error;
    } cases[] = {
        {"NOFILE.TXT", open_mode::kRead, error::kFileNotFound},
        {"NODIR\\FILE.TXT", open_mode::kRead, error::kPathNotFound},
        {"Q:\\FILE.TXT", open_mode::kRead, error::kInvalidDrive},
        {"..\\FILE.TXT", open_mode::kRead, error::kPathNotFound},  // nothing above the root
        {"RO.TXT", open_mode::kReadWrite, error::kAccessDenied},
        {"RO.TXT", 7, error::kInvalidAccess},
    };
    // The last case shows the order of the checks: 7 is not one of the access modes 0 to 2, and
    // that is reported before the file's protection is considered.
    for (const Case& c : cases) EXPECT_EQ(Open(context, c.path, c.mode).error, c.error) << c.path;
    EXPECT_TRUE(Open(context, "RO.TXT", open_mode::kRead).ok());
    uint8_t byte = 0;
    // 99 lies beyond the 20 handles a program has.
    EXPECT_EQ(Read(context, 99, {&byte, 1}).error, error::kInvalidHandle);
    auto read_only = Open(context, "RO.TXT", open_mode::kRead);
    EXPECT_EQ(Write(context, read_only.value, "x").error, error::kAccessDenied);
    auto write_only = Open(context, "RW.TXT", open_mode::kWrite);
    EXPECT_TRUE(write_only.ok());
    EXPECT_EQ(Read(context, write_only.value, {&byte, 1}).error, error::kAccessDenied);
    // A rename changes directory entries and copies no data, so it cannot go from C: to A:.
    EXPECT_EQ(Rename(context, "RW.TXT", "A:\\MOVED.TXT").error, error::kNotSameDevice);
    EXPECT_EQ(Delete(context, "RO.TXT").error, error::kAccessDenied);
    EXPECT_EQ(Delete(context, "NOFILE.TXT").error, error::kFileNotFound);
    return 0;
  });
  EXPECT_EQ(ReadHostFile("c/RW.TXT"), "kept") << "neither read nor moved";
  EXPECT_FALSE(std::filesystem::exists(root / "c" / "MOVED.TXT"));
}

TEST_F(FilesTest, CreateNewNeverTouchesAnExistingFile) {
  WriteHostFile("c/taken.txt", "kept");
  Run([&](ProcessContext& context) {
    // The host file is in lower case. Looking for the exact name alone would miss it and make a
    // second file beside it.
    EXPECT_EQ(CreateNew(context, "TAKEN.TXT").error, error::kFileExists) << "found in any case";
    EXPECT_EQ(CreateNew(context, "NODIR\\NEW.TXT").error, error::kPathNotFound);
    auto created = CreateNew(context, "new.txt");
    EXPECT_TRUE(created.ok());
    EXPECT_EQ(Write(context, created.value, "fresh").value, 5u);
    Close(context, created.value);
    EXPECT_EQ(CreateNew(context, "NEW.TXT").error, error::kFileExists) << "the file it made itself";
    return 0;
  });
  EXPECT_EQ(ReadHostFile("c/taken.txt"), "kept");
  EXPECT_EQ(ReadHostFile("c/NEW.TXT"), "fresh");
}

TEST_F(FilesTest, TooManyOpenFiles) {
  WriteHostFile("c/ONE.TXT", "x");
  Run([&](ProcessContext& context) {
    uint16_t error = 0;
    int opened = 0;
    // The limit of 30 ends the loop if DOS never refuses, and the checks below then fail instead
    // of the test hanging.
    while (opened < 30) {
      auto handle = Open(context, "ONE.TXT");
      if (!handle.ok()) {
        error = handle.error;
        break;
      }
      ++opened;
    }
    EXPECT_EQ(error, error::kTooManyOpenFiles);
    EXPECT_EQ(opened, 15) << "20 handles, 5 of them standard";
    return 0;
  });
}

TEST_F(FilesTest, NamesAreFoundInAnyCaseAndCreatedInUpperCase) {
  WriteHostFile("c/readme.txt", "lower");
  WriteHostFile("c/Twin.txt", "mixed");
  // Together with Twin.txt this needs a host file system that tells upper from lower case; DOS
  // sees one name for both.
  WriteHostFile("c/TWIN.TXT", "upper");
  WriteHostFile("c/a long name.text", "long");
  WriteHostFile("c/Docs/Guide.doc", "guide");
  Run([&](ProcessContext& context) {
    EXPECT_EQ(ReadAll(context, "README.TXT"), "lower");
    EXPECT_EQ(ReadAll(context, "Twin.txt"), "mixed") << "an exact-case match comes first";
    EXPECT_EQ(ReadAll(context, "TWIN.TXT"), "upper");
    EXPECT_EQ(ReadAll(context, "a long name.text"), "long") << "exact host names open";
    EXPECT_EQ(ReadAll(context, "docs\\GUIDE.DOC"), "guide");
    EXPECT_EQ(ReadAll(context, "C:/DOCS/guide.doc"), "guide");
    auto created = Create(context, "newfile.txt");
    Close(context, created.value);
    // The existing folder keeps its host spelling, Docs, while the new last part of the path is
    // made in upper case: c/Docs/MOVED.TXT.
    EXPECT_TRUE(Rename(context, "readme.txt", "docs\\moved.txt").ok());
    EXPECT_TRUE(MakeDirectory(context, "subdir").ok());
    return 0;
  });
  EXPECT_TRUE(std::filesystem::exists(root / "c" / "NEWFILE.TXT"));
  EXPECT_EQ(ReadHostFile("c/Docs/MOVED.TXT"), "lower");
  EXPECT_TRUE(std::filesystem::is_directory(root / "c" / "SUBDIR"));
}

TEST_F(FilesTest, AccentedLettersFoldAsDosFoldsThemAndHostNamesAreUtf8) {
  WriteHostFile("c/\u00e9t\u00e9.txt", "summer");  // ete with e acute, in UTF-8
  // A lone 0x82 byte is not valid UTF-8, so this name can only be taken as code page 437, where it
  // is a small e acute.
  WriteHostFile("c/old\x82.txt", "raw");  // a name in code page 437 bytes, as made elsewhere
  WriteHostFile("c/\u65e5.txt", "none");  // a character code page 437 lacks
  Run([&](ProcessContext& context) {
    EXPECT_EQ(ReadAll(context, "\x90T\x90.TXT"), "summer") << "capital e acute";
    EXPECT_EQ(ReadAll(context, "\x82t\x82.txt"), "summer") << "small e acute";
    EXPECT_EQ(ReadAll(context, "OLD\x90.TXT"), "raw");
    // The order follows the byte values: "O" is 0x4F and comes before 0x90. The name that code
    // page 437 cannot express is left out of the list.
    EXPECT_EQ(FindAll(context, "*.TXT", 0),
              (std::vector<std::string>{"OLD\x90.TXT", "\x90T\x90.TXT"}));
    EXPECT_TRUE(MakeDirectory(context, "caf\x82").ok());
    // 0x82 and 0x90 are the small and capital form of one letter, so this asks for the directory
    // that was just made.
    EXPECT_EQ(MakeDirectory(context, "CAF\x90").error, error::kAccessDenied) << "the same name";
    auto created = Create(context, "CAF\x90\\\x84.TXT");  // a diaeresis
    EXPECT_TRUE(created.ok());
    Close(context, created.value);
    return 0;
  });
  // Both new names reach the host in upper case and in UTF-8, whichever case the program used.
  EXPECT_TRUE(std::filesystem::exists(root / "c" / "CAF\u00c9" / "\u00c4.TXT"));
}

TEST_F(FilesTest, LinksCannotLeadOutOfTheDrive) {
  WriteHostFile("outside/SECRET.TXT", "secret");
  WriteHostFile("c/INSIDE.TXT", "inside");
  // OUT sits inside C: but leads to a folder beside it. Both calls below have to answer as if
  // there were no such directory.
  std::filesystem::create_directory_symlink(root / "outside", root / "c" / "OUT");
  // The target is a full host path, so it must be judged by where it ends up, not by how it is
  // written.
  std::filesystem::create_symlink(root / "c" / "INSIDE.TXT", root / "c" / "ALIAS.TXT");
  Run([&](ProcessContext& context) {
    EXPECT_EQ(Open(context, "OUT\\SECRET.TXT").error, error::kPathNotFound);
    EXPECT_EQ(ChangeDirectory(context, "OUT").error, error::kPathNotFound);
    EXPECT_EQ(ReadAll(context, "ALIAS.TXT"), "inside") << "a link inside the drive is followed";
    return 0;
  });
}

// A named pipe or a socket named like a file would make DOS wait for the host (and freeze the
// PC): DOS refuses it, for reading, writing and re-creating.
TEST_F(FilesTest, OnlyRegularFilesOpen) {
  // A host open of a pipe for reading waits for a writer, so the file type has to be known before
  // the open.
  ASSERT_EQ(::mkfifo((root / "c" / "QJ1.NOT").c_str(), 0600), 0);
  int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string socket_path = (root / "c" / "QJ2.NOT").string();
  // Strictly less, to leave room for the terminating zero, which the zero-initialized address
  // supplies.
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::copy(socket_path.begin(), socket_path.end(), address.sun_path);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::filesystem::create_directory(root / "c" / "FOLDER");
  Run([&](ProcessContext& context) {
    for (const char* name : {"QJ1.NOT", "QJ2.NOT", "FOLDER"}) {
      // The answer must be the same for each access mode, as a pipe blocks readers and writers
      // alike.
      for (uint8_t access : {open_mode::kRead, open_mode::kWrite, open_mode::kReadWrite}) {
        EXPECT_EQ(Open(context, name, access).error, error::kAccessDenied)
            << name << " " << int(access);
      }
      // Create empties an existing file, so it needs the same refusal as Open.
      EXPECT_EQ(Create(context, name).error, error::kAccessDenied) << name;
    }
    return 0;
  });
  ::close(listener);
  EXPECT_TRUE(std::filesystem::is_fifo(root / "c" / "QJ1.NOT")) << "left as it was";
}

// Files get the PC's date and time, which the set-date call moved, not the host's.
TEST_F(FilesTest, FilesAreDatedByThePcsClock) {
  // Written before the program moves the clock, so the file starts with the host's date and takes
  // the PC's date when it is written to.
  WriteHostFile("c/OLD.TXT", "old");
  Run([&](ProcessContext& context) {
    EXPECT_TRUE(SetDate(context, {1992, 2, 15}));
    EXPECT_TRUE(SetTime(context, {10, 30, 20, 0}));
    auto created = Create(context, "NEW.TXT");  // nothing written: dated when created
    EXPECT_TRUE(created.ok());
    Close(context, created.value);
    auto old = Open(context, "OLD.TXT", open_mode::kReadWrite);
    EXPECT_TRUE(old.ok());
    // Overwrites the first two bytes; a write of any size is enough to date the file anew.
    Write(context, old.value, "er");
    Close(context, old.value);
    auto read_only = Open(context, "OLD.TXT");  // read, not written: the date stays
    Close(context, read_only.value);
    // The year since 1980 is in the top 7 bits, then 4 bits of month and 5 of day: 12 << 9 is
    // 6144, 2 << 5 is 64, and 15 more give 6223.
    constexpr uint16_t kDate = (1992 - 1980) << 9 | 2 << 5 | 15;
    for (const char* name : {"NEW.TXT", "OLD.TXT"}) {
      auto found = FindFirst(context, name);
      EXPECT_TRUE(found.ok()) << name;
      EXPECT_EQ(found.value.date, kDate) << name;
      // The hour is in the top 5 bits and the minutes in the 6 below. The seconds are not
      // compared, as the clock runs on between the calls.
      EXPECT_EQ(found.value.time >> 11, 10) << name;
      EXPECT_EQ(found.value.time >> 5 & 0x3F, 30) << name;
    }
    return 0;
  });
  struct stat info {};
  ASSERT_EQ(::stat((root / "c" / "OLD.TXT").c_str(), &info), 0);
  // DOS times are local times, so the host's time stamp is turned into local time before its year
  // is compared.
  struct tm local {};
  localtime_r(&info.st_mtime, &local);
  EXPECT_EQ(local.tm_year + 1900, 1992) << "the host sees the PC's date too";
}

TEST_F(FilesTest, FindListsValidShortNamesInUpperCase) {
  WriteHostFile("c/work/readme.TXT", "12345");
  WriteHostFile("c/work/Data.dat", "");
  WriteHostFile("c/work/UPPER.TXT", "");
  // a.txt and A.TXT are two host files but one DOS name, and the lists below expect it once.
  WriteHostFile("c/work/a.txt", "");
  WriteHostFile("c/work/A.TXT", "");
  // This name and .profile do not fit the eight-plus-three form, so none of the expected lists
  // holds them.
  WriteHostFile("c/work/longfilename.text", "");
  WriteHostFile("c/work/.profile", "");
  std::filesystem::create_directories(root / "c" / "work" / "SubDir");
  Run([&](ProcessContext& context) {
    struct Case {
      const char* pattern;
      uint8_t attributes;
      std::vector<std::string> names;
    } cases[] = {
        {"C:\\WORK\\*.*", 0, {"A.TXT", "DATA.DAT", "README.TXT", "UPPER.TXT"}},
        {"work\\*.*",
         attribute::kDirectory,
         {".", "..", "A.TXT", "DATA.DAT", "README.TXT", "SUBDIR", "UPPER.TXT"}},
        {"work\\*.txt", 0, {"A.TXT", "README.TXT", "UPPER.TXT"}},
        {"work\\?.TXT", 0, {"A.TXT"}},
        {"work\\*", attribute::kDirectory, {".", "..", "SUBDIR"}},  // names without extension
        {"work\\R*.T?T", 0, {"README.TXT"}},
    };
    // The names come sorted, whatever order the host folder has, and directories take their place
    // among the files.
    for (const Case& c : cases)
      EXPECT_EQ(FindAll(context, c.pattern, c.attributes), c.names) << c.pattern;
    // A pattern that matches nothing in an existing directory gives kNoMoreFiles; a missing
    // directory gives kPathNotFound.
    EXPECT_EQ(FindFirst(context, "work\\*.XYZ").error, error::kNoMoreFiles);
    EXPECT_EQ(FindFirst(context, "nodir\\*.*").error, error::kPathNotFound);
    EXPECT_EQ(FindFirst(context, "Q:\\*.*").error, error::kInvalidDrive);
    auto readme = FindFirst(context, "WORK\\README.TXT");
    EXPECT_EQ(readme.value.size, 5u);
    // The host has no archive flag here to read, yet an ordinary file is reported with it.
    EXPECT_EQ(readme.value.attributes, attribute::kArchive);
    EXPECT_NE(readme.value.date, 0);
    return 0;
  });
}

TEST_F(FilesTest, TwoSearchesInTwoDtasGoOnIndependently) {
  WriteHostFile("c/ONE.A", "");
  WriteHostFile("c/TWO.A", "");
  WriteHostFile("c/ONE.B", "");
  WriteHostFile("c/TWO.B", "");
  Run([&](ProcessContext& context) {
    // The two areas are 0x10 paragraphs, or 256 bytes, apart and lie inside the program's own
    // 0x400 paragraphs, so neither search record overwrites the other.
    FarPtr first{static_cast<uint16_t>(context.psp + 0x150), 0},
        second{static_cast<uint16_t>(context.psp + 0x160), 0};
    SetDta(context, first);
    EXPECT_EQ(FindFirst(context, "*.A").value.name, "ONE.A");
    SetDta(context, second);
    EXPECT_EQ(FindFirst(context, "*.B").value.name, "ONE.B");
    // FindNext takes no search argument: it continues the search whose record is in the current
    // DTA, so switching the DTA switches the search.
    SetDta(context, first);
    EXPECT_EQ(FindNext(context).value.name, "TWO.A");
    SetDta(context, second);
    EXPECT_EQ(FindNext(context).value.name, "TWO.B");
    return 0;
  });
}

TEST_F(FilesTest, DevicesByNameWithOrWithoutPathOrExtension) {
  Run([&](ProcessContext& context) {
    // C:\ANY does not exist, but a device name wins over its path and its extension. PRN and LPT1
    // are the same printer.
    for (const char* name : {"NUL", "c:\\any\\nul.txt", "PRN", "lpt1.doc", "CON"}) {
      auto handle = Open(context, name, open_mode::kWrite);
      EXPECT_TRUE(handle.ok()) << name;
      EXPECT_EQ(Write(context, handle.value, "ab").value, 2u) << name;
      Close(context, handle.value);
    }
    Write(context, kStdprn, "!");
    return 0;
  });
  // "ab" from PRN, "ab" from LPT1 and "!" from the standard printer handle. What went to NUL
  // appears nowhere.
  EXPECT_EQ(printer->text(), "abab!");
  EXPECT_EQ(ScreenRow(0), "ab");
}

TEST_F(FilesTest, IoctlReportsDevicesFilesAndTheRawBit) {
  Run([&](ProcessContext& context) {
    auto console = DeviceInfo(context, kStdout);
    EXPECT_TRUE(console.value & 0x80) << "a device";
    EXPECT_FALSE(console.value & 0x20) << "cooked";
    // Starts from the value just read, so that only the raw bit, 0x20, changes.
    EXPECT_TRUE(SetDeviceInfo(context, kStdout, console.value | 0x20).ok());
    EXPECT_TRUE(DeviceInfo(context, kStdout).value & 0x20);
    // Set through handle 1 and read through handle 0: the bit belongs to the shared open entry,
    // not to the handle.
    EXPECT_TRUE(DeviceInfo(context, kStdin).value & 0x20) << "handles 0-2 share one CON entry";
    auto file = Create(context, "F.TXT");
    uint16_t info = DeviceInfo(context, file.value).value;
    EXPECT_EQ(info & 0x80, 0) << "a file";
    // For a file the low six bits are the drive, counted from 0 for A:, so C: is 2.
    EXPECT_EQ(info & 0x3F, 2) << "on drive C";
    // Bit 0x40 is set while the file is unwritten and goes off with the first write.
    EXPECT_TRUE(info & 0x40) << "not written yet";
    Write(context, file.value, "x");
    EXPECT_FALSE(DeviceInfo(context, file.value).value & 0x40);
    // Raw mode has a meaning for devices only, so setting it on a file is refused.
    EXPECT_EQ(SetDeviceInfo(context, file.value, 0x20).error, error::kInvalidFunction);
    EXPECT_EQ(DeviceInfo(context, 17).error, error::kInvalidHandle);
    return 0;
  });
}

TEST_F(FilesTest, RawConsoleWritesTabsAsTheyAre) {
  Run([&](ProcessContext& context) {
    // In cooked mode the tab fills with blanks up to column 8, so seven blanks separate "a" and
    // "b".
    ConsoleWrite(context, "a\tb\r\n");
    SetDeviceInfo(context, kStdout, 0x80 | 0x20);
    ConsoleWrite(context, "a\tb");
    return 0;
  });
  EXPECT_EQ(ScreenRow(0), "a       b");
  // In raw mode the tab is a character like others and takes one cell, so "b" is in column 2.
  EXPECT_EQ(ScreenRow(1).substr(0, 3), "a\tb");
}

TEST_F(FilesTest, Attributes) {
  WriteHostFile("c/FILE.TXT", "x");
  Run([&](ProcessContext& context) {
    EXPECT_EQ(GetAttributes(context, "FILE.TXT").value, attribute::kArchive);
    EXPECT_TRUE(SetAttributes(context, "FILE.TXT", attribute::kReadOnly).ok());
    // Read-only alone was set, but the archive bit is still reported with it.
    EXPECT_EQ(GetAttributes(context, "file.txt").value, attribute::kArchive | attribute::kReadOnly);
    EXPECT_EQ(Open(context, "FILE.TXT", open_mode::kWrite).error, error::kAccessDenied);
    // Has to come before the next open, as the read-only bit would make opening for writing fail.
    EXPECT_TRUE(SetAttributes(context, "FILE.TXT", 0).ok());
    EXPECT_TRUE(Open(context, "FILE.TXT", open_mode::kWrite).ok());
    MakeDirectory(context, "DIR");
    EXPECT_EQ(GetAttributes(context, "DIR").value, attribute::kDirectory);
    EXPECT_EQ(GetAttributes(context, "NONE").error, error::kFileNotFound);
    return 0;
  });
}

TEST_F(FilesTest, CurrentDirectoryPerDrive) {
  WriteHostFile("c/Lmn/Sub/FILE.TXT", "in sub");
  Run([&](ProcessContext& context) {
    EXPECT_EQ(CurrentDirectory(context).value, "");
    EXPECT_TRUE(ChangeDirectory(context, "lmn\\sub").ok());
    // Given in upper case, without the drive or a leading backslash; the root is therefore an
    // empty string.
    EXPECT_EQ(CurrentDirectory(context).value, "LMN\\SUB");
    EXPECT_EQ(CurrentDirectory(context, 3).value, "LMN\\SUB") << "drive 3 is C:";
    EXPECT_EQ(ReadAll(context, "FILE.TXT"), "in sub");
    // A drive letter without a backslash still means that drive's current directory.
    EXPECT_EQ(ReadAll(context, "C:FILE.TXT"), "in sub");
    EXPECT_EQ(ReadAll(context, "..\\SUB\\FILE.TXT"), "in sub");
    // The directory holds FILE.TXT too, but being the current one is reported first.
    EXPECT_EQ(RemoveDirectory(context, "\\LMN\\SUB").error, error::kRemoveCurrentDirectory);
    EXPECT_EQ(RemoveDirectory(context, "\\LMN").error, error::kAccessDenied) << "not empty";
    EXPECT_EQ(ChangeDirectory(context, "NOWHERE").error, error::kPathNotFound);
    EXPECT_EQ(ChangeDirectory(context, "FILE.TXT").error, error::kPathNotFound);
    // Counted from 1 for A:, 17 is Q:, which is not mapped.
    EXPECT_EQ(CurrentDirectory(context, 17).error, error::kInvalidDrive);
    EXPECT_TRUE(ChangeDirectory(context, "\\").ok());
    EXPECT_EQ(CurrentDirectory(context).value, "");
    EXPECT_TRUE(MakeDirectory(context, "EMPTY").ok());
    EXPECT_EQ(MakeDirectory(context, "empty").error, error::kAccessDenied) << "exists";
    EXPECT_TRUE(RemoveDirectory(context, "EMPTY").ok());
    return 0;
  });
}

TEST_F(FilesTest, SelectingDrives) {
  Run([&](ProcessContext& context) {
    EXPECT_EQ(CurrentDrive(context), 2);
    // The count is 5 even though the fixture maps only A:, C: and D:, so it is not the number of
    // drives that exist.
    EXPECT_EQ(SelectDrive(context, 0), 5) << "drive letters up to E:";
    EXPECT_EQ(CurrentDrive(context), 0);
    SelectDrive(context, 16);  // Q: is not mapped and is ignored
    EXPECT_EQ(CurrentDrive(context), 0);
    SelectDrive(context, 2);
    return 0;
  });
}

TEST_F(FilesTest, BufferedConsoleInputEditsAndEndsWithEnter) {
  std::string line;
  Run([&](ProcessContext& context) {
    TypeText("abx\bc\r");
    Memory& memory = machine.memory();
    FarPtr buffer = context.transfer_buffer;
    // The first byte of the buffer says how many characters fit, the Enter included, so 10 leaves
    // room for nine typed ones.
    memory.Write8(buffer, 10);
    Registers regs;
    regs.set_ah(0x0A);
    regs.ds = buffer.segment;
    regs.dx = buffer.offset;
    Call(context, regs);
    // DOS puts the length into the second byte without counting the Enter: "abx", a backspace and
    // "c" make 3.
    line.resize(memory.Read8(buffer + 1));
    memory.ReadBlock(buffer + 2, line.data(), line.size());
    // The Enter is stored after the text all the same, here at offset 2 + 3 = 5.
    EXPECT_EQ(memory.Read8(buffer + static_cast<uint16_t>(2 + line.size())), '\r');
    return 0;
  });
  EXPECT_EQ(line, "abc");
  // The backspace must also wipe the "x" from the screen, not just from the buffer.
  EXPECT_EQ(ScreenRow(0), "abc");
}

TEST_F(FilesTest, ReadingConInCookedModeGivesALineWithCrLf) {
  std::vector<uint8_t> bytes(20);
  size_t count = 0;
  Run([&](ProcessContext& context) {
    TypeText("hi\r");
    // The read ends at Enter although the buffer has room for 20 bytes. Three keys give 4 bytes,
    // since Enter becomes a carriage return and a line feed.
    count = Read(context, kStdin, bytes).value;
    return 0;
  });
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(count)), "hi\r\n");
}

}  // namespace
}  // namespace pc::dos
