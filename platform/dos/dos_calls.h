#pragma once
// Typed wrappers around int 21h for the programs of this PC. Each one puts what DOS takes by
// address into the process's transfer buffer, sets the registers and issues int 21h through the
// vector table, so hooks on 21h see every call exactly as a program of the time would make it.
// Failures come back as DOS error codes (2 file not found, 3 path not found, 5 access denied, ...).

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/dos/program.h"
#include "platform/machine/far_ptr.h"
#include "platform/machine/registers.h"

namespace pc::dos {

template <class T>
struct Result {
  T value{};
  uint16_t error = 0;
  bool ok() const { return error == 0; }
};
using Status = Result<std::monostate>;

// DOS error codes the programs test for.
namespace error {
constexpr uint16_t kInvalidFunction = 1;
constexpr uint16_t kFileNotFound = 2;
constexpr uint16_t kPathNotFound = 3;
constexpr uint16_t kTooManyOpenFiles = 4;
constexpr uint16_t kAccessDenied = 5;
constexpr uint16_t kInvalidHandle = 6;
constexpr uint16_t kMemoryChainDamaged = 7;
constexpr uint16_t kNotEnoughMemory = 8;
constexpr uint16_t kInvalidBlock = 9;
constexpr uint16_t kBadEnvironment = 10;
constexpr uint16_t kBadFormat = 11;
constexpr uint16_t kInvalidAccess = 12;
constexpr uint16_t kInvalidDrive = 15;
constexpr uint16_t kRemoveCurrentDirectory = 16;
constexpr uint16_t kNotSameDevice = 17;
constexpr uint16_t kNoMoreFiles = 18;
constexpr uint16_t kWriteProtected = 19;
constexpr uint16_t kSeekError = 25;  // also: a position that does not fit 42h's 32 bits
constexpr uint16_t kNotReady = 21;
constexpr uint16_t kGeneralFailure = 31;
constexpr uint16_t kFileExists = 80;
constexpr uint16_t kFailOnCriticalError = 83;
}  // namespace error

// File attributes.
namespace attribute {
constexpr uint8_t kReadOnly = 0x01;
constexpr uint8_t kHidden = 0x02;
constexpr uint8_t kSystem = 0x04;
constexpr uint8_t kVolume = 0x08;
constexpr uint8_t kDirectory = 0x10;
constexpr uint8_t kArchive = 0x20;
}  // namespace attribute

// Open modes (AL of 3Dh): the access in bits 0-2.
namespace open_mode {
constexpr uint8_t kRead = 0;
constexpr uint8_t kWrite = 1;
constexpr uint8_t kReadWrite = 2;
constexpr uint8_t kNoInherit = 0x80;
}  // namespace open_mode

// Seek origins (AL of 42h).
enum class SeekFrom : uint8_t { kStart = 0, kCurrent = 1, kEnd = 2 };

constexpr uint16_t kStdin = 0, kStdout = 1, kStderr = 2, kStdaux = 3, kStdprn = 4;

struct FindRecord {
  std::string name;  // 8.3 as DOS shows it: upper case, "NAME.EXT"
  uint8_t attributes = 0;
  uint32_t size = 0;
  uint16_t time = 0;  // hours << 11 | minutes << 5 | seconds / 2
  uint16_t date = 0;  // (year - 1980) << 9 | month << 5 | day
};

struct DiskSpace {
  uint16_t sectors_per_cluster = 0;
  uint16_t free_clusters = 0;
  uint16_t bytes_per_sector = 0;
  uint16_t total_clusters = 0;
  uint32_t free_bytes() const {
    return uint32_t{sectors_per_cluster} * bytes_per_sector * free_clusters;
  }
  uint32_t total_bytes() const {
    return uint32_t{sectors_per_cluster} * bytes_per_sector * total_clusters;
  }
};

struct Date {
  uint16_t year = 1980;
  uint8_t month = 1, day = 1;
  uint8_t weekday = 0;  // 0 = Sunday; ignored when setting
};

struct Time {
  uint8_t hour = 0, minute = 0, second = 0, hundredths = 0;
};

struct Version {
  uint8_t major = 0, minor = 0;
};

// What 59h reports and 5D0Ah takes back: the registers as DOS returns them.
struct ExtendedErrorRecord {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, ds = 0, es = 0;
  uint16_t error() const { return ax; }
  uint8_t error_class() const { return bx >> 8; }
  uint8_t action() const { return bx & 0xFF; }
  uint8_t locus() const { return cx >> 8; }
};

// The raw call, for what has no wrapper.
void Call(ProcessContext& context, Registers& regs);

// --- Files (handles) -----------------------------------------------------------------------
Result<uint16_t> Open(ProcessContext& context, std::string_view path,
                      uint8_t mode = open_mode::kRead);
Result<uint16_t> Create(ProcessContext& context, std::string_view path, uint8_t attributes = 0);
// 5Bh: as Create, but an existing file is left alone and the call fails with kFileExists.
Result<uint16_t> CreateNew(ProcessContext& context, std::string_view path, uint8_t attributes = 0);
Status Close(ProcessContext& context, uint16_t handle);
// Reads in pieces; stops early at the end of the file (or of a line from CON). The value is the
// number of bytes read. A buffer in PC memory (Memory::Bytes of a block the program got from
// DOS, as a program of the time reads into its own memory) goes to DOS as it is, in 32 KiB
// pieces, and the host's data lands there directly; any other buffer larger than the 4 KiB
// transfer buffer goes through a block of DOS memory taken for the call (in the same pieces),
// and through the transfer buffer when DOS has no room for one. Write likewise, through the
// transfer buffer.
Result<size_t> Read(ProcessContext& context, uint16_t handle, std::span<uint8_t> into);
Result<size_t> Write(ProcessContext& context, uint16_t handle, std::span<const uint8_t> from);
Result<size_t> Write(ProcessContext& context, uint16_t handle, std::string_view text);
// Reads a file open for reading from where it stands to its end (a short read ends it, as at the
// end of a line from CON), handing each piece to `take` until it returns false. The pieces (at most
// 4 KiB) go through the transfer buffer, so no DOS memory is taken: a resident program popped up
// over another may read its files. The value is the number of bytes handed over; a failed read's
// error comes back with it.
Result<size_t> ReadInPieces(ProcessContext& context, uint16_t handle,
                            const std::function<bool(std::string_view)>& take);
// The rest of a file open for reading, at most `limit` bytes (a longer file is cut there). After a
// failed read the value holds what came before it.
Result<std::string> ReadRest(ProcessContext& context, uint16_t handle, size_t limit);
// Opens a file for reading, reads it whole as ReadRest does and closes it: a program's data file
// in one call. An error of the open or of a read comes back.
Result<std::string> ReadWholeFile(ProcessContext& context, std::string_view path,
                                  size_t limit = size_t{1} << 20);
// Writing no bytes sets the file's size to the current position.
Status Truncate(ProcessContext& context, uint16_t handle);
// 42h: DOS's 32-bit position. A position past 4 GiB - 1 (a larger host file) is error 25, not a
// wrapped value; use LongSeek there.
Result<uint32_t> Seek(ProcessContext& context, uint16_t handle, int32_t offset,
                      SeekFrom from = SeekFrom::kStart);
// 42h AL = 10h-12h, this PC's 64-bit seek: every byte of a host file of any size, and its size.
struct FilePosition {
  uint64_t position = 0;
  uint64_t size = 0;
};
Result<FilePosition> LongSeek(ProcessContext& context, uint16_t handle, int64_t offset,
                              SeekFrom from = SeekFrom::kStart);
// 57h: the file's date and time of last write (packed as in FindRecord). A date and time set
// here stand when the file is closed, even if it is written after.
struct FileStamp {
  uint16_t time = 0;
  uint16_t date = 0;
};
Result<FileStamp> GetFileStamp(ProcessContext& context, uint16_t handle);
Status SetFileStamp(ProcessContext& context, uint16_t handle, FileStamp stamp);
// 45h: a second handle for the same open file (shared position). 46h: makes `target` name the
// file of `handle`, closing what `target` had open first.
Result<uint16_t> Duplicate(ProcessContext& context, uint16_t handle);
Status ForceDuplicate(ProcessContext& context, uint16_t handle, uint16_t target);
Status Delete(ProcessContext& context, std::string_view path);
Status Rename(ProcessContext& context, std::string_view from, std::string_view to);
Result<uint8_t> GetAttributes(ProcessContext& context, std::string_view path);
Status SetAttributes(ProcessContext& context, std::string_view path, uint8_t attributes);
// IOCTL 4400h/4401h: the device information word (bit 7 device, bit 5 raw for devices).
Result<uint16_t> DeviceInfo(ProcessContext& context, uint16_t handle);
Status SetDeviceInfo(ProcessContext& context, uint16_t handle, uint16_t info);

// --- Directories and drives ------------------------------------------------------------------
Status MakeDirectory(ProcessContext& context, std::string_view path);
Status RemoveDirectory(ProcessContext& context, std::string_view path);
Status ChangeDirectory(ProcessContext& context, std::string_view path);
// drive: 0 = current, 1 = A, ... The value has no drive and no leading backslash ("LMN\\NOTES").
Result<std::string> CurrentDirectory(ProcessContext& context, uint8_t drive = 0);
// 0 = A, 1 = B, ...
uint8_t CurrentDrive(ProcessContext& context);
// drive: 0 = A. Returns the number of drive letters; an invalid drive is ignored as DOS does.
uint8_t SelectDrive(ProcessContext& context, uint8_t drive);
// drive: 0 = current, 1 = A, ... Error 15 (AX = FFFFh from DOS) for an invalid drive.
Result<DiskSpace> FreeSpace(ProcessContext& context, uint8_t drive = 0);
// Free bytes as a 32-bit signed sum of file sizes is compared with it: -1 for an invalid drive,
// as DOS programs compute it from 36h.
int32_t FreeBytes(ProcessContext& context, uint8_t drive = 0);

// --- Find --------------------------------------------------------------------------------------
// Both use the current DTA for the search state, as DOS does. Sizes of files of 4 GiB and more
// show as FFFFFFFFh (the record has 32 bits).
Result<FindRecord> FindFirst(ProcessContext& context, std::string_view pattern,
                             uint8_t attributes = 0);
Result<FindRecord> FindNext(ProcessContext& context);
void SetDta(ProcessContext& context, FarPtr dta);
FarPtr GetDta(ProcessContext& context);

// --- Date and time -----------------------------------------------------------------------------
Date GetDate(ProcessContext& context);
bool SetDate(ProcessContext& context, const Date& date);  // false: DOS refused the date
Time GetTime(ProcessContext& context);
bool SetTime(ProcessContext& context, const Time& time);

// --- Processes ---------------------------------------------------------------------------------
// Runs a program and waits for it; the value is its exit code (AL of 4Dh).
Result<uint8_t> Exec(ProcessContext& context, std::string_view path, std::string_view tail);
// 4Dh: AL the exit code, AH how the program ended (0 normal, 1 Ctrl-C, 2 critical error, 3
// resident).
uint16_t ReturnCode(ProcessContext& context);
[[noreturn]] void Terminate(ProcessContext& context, uint8_t code);
[[noreturn]] void KeepResident(ProcessContext& context, uint8_t code, uint16_t paragraphs);
uint16_t GetPsp(ProcessContext& context);
void SetPsp(ProcessContext& context, uint16_t psp);
// The running program's full path as DOS put it after its environment ("C:\LMN\INSTALL.EXE");
// empty when the environment has none.
std::string ProgramPath(ProcessContext& context);
// The value of an environment variable of the running program (names compare exactly, as DOS
// stores them in upper case); nullopt when it is not set.
std::optional<std::string> EnvironmentVariable(ProcessContext& context, std::string_view name);

// --- Memory ------------------------------------------------------------------------------------
// On error 8 the value is the largest block that is free.
Result<uint16_t> Allocate(ProcessContext& context, uint16_t paragraphs);
Status Free(ProcessContext& context, uint16_t segment);
// On error 8 the value is the largest size the block can have.
Result<uint16_t> Resize(ProcessContext& context, uint16_t segment, uint16_t paragraphs);
// The largest block that 48h could give now, in paragraphs.
uint16_t LargestFreeBlock(ProcessContext& context);

// --- Vectors and kernel state --------------------------------------------------------------
FarPtr GetVector(ProcessContext& context, uint8_t number);
void SetVector(ProcessContext& context, uint8_t number, FarPtr handler);
FarPtr InDosAddress(ProcessContext& context);
Version GetVersion(ProcessContext& context);
ExtendedErrorRecord ExtendedError(ProcessContext& context);
void SetExtendedError(ProcessContext& context, const ExtendedErrorRecord& record);
bool BreakState(ProcessContext& context);
void SetBreakState(ProcessContext& context, bool on);

// --- Console -----------------------------------------------------------------------------------
// 09h: prints the text (which must not hold '$').
void PrintString(ProcessContext& context, std::string_view text);
// Writes to standard output (handle 1).
void ConsoleWrite(ProcessContext& context, std::string_view text);
// 06h DL = FFh: a character if one is waiting, without echo and without Ctrl-C checking.
std::optional<uint8_t> DirectConsoleInput(ProcessContext& context);
// 08h: waits for a character, without echo (Ctrl-C checked). Extended keys come as 0 then the scan
// code.
uint8_t ReadCharacter(ProcessContext& context);
// 0Bh: whether a character is waiting.
bool CharacterWaiting(ProcessContext& context);

}  // namespace pc::dos
