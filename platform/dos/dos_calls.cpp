/*
 * Wraps DOS's int 21h functions in typed calls for programs that run as host code. A typical
 * wrapper loads a register set, passes it through Call and reads the outcome from the same
 * registers, mostly with the carry flag telling an error code from a value. Paths and records for
 * DOS go into the process's one transfer buffer, so its contents last only until the next wrapper
 * that uses it. Open handles, the DTA with its search state and the current PSP live in DOS
 * between calls, which makes the order of calls matter.
 */
#include "platform/dos/dos_calls.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/knowledge/dos_layouts.h"
#include "platform/machine/machine.h"

namespace pc::dos {

namespace {
constexpr uint16_t kBuffer = ProcessContext::kTransferBufferSize;
constexpr size_t kMaxPath = 127;
// Two names (rename) share the buffer: the second starts here.
constexpr uint16_t kSecondName = 0x100;

Memory& MemoryOf(ProcessContext& context) { return context.machine.memory(); }

// Puts a path into the transfer buffer and points DS:DX at it.
void PutPath(ProcessContext& context, Registers& regs, std::string_view path, uint16_t at = 0) {
  // With its closing zero a path takes at most 128 bytes, so it ends well before kSecondName.
  MemoryOf(context).WriteString(context.transfer_buffer + at, path.substr(0, kMaxPath));
  regs.ds = context.transfer_buffer.segment;
  regs.dx = static_cast<uint16_t>(context.transfer_buffer.offset + at);
}

// After a success AX may hold anything, so the error is set to 0 rather than taken from AX.
Status StatusOf(const Registers& regs) {
  return {{}, static_cast<uint16_t>(regs.carry() ? regs.ax : 0)};
}

// The caller works out `value` before the carry flag is looked at. After a failure it is dropped,
// because AX then holds the error code and not, say, a handle.
template <class T>
Result<T> ResultOf(const Registers& regs, T value) {
  if (regs.carry()) return {T{}, regs.ax};
  return {value, 0};
}

// Function(0x3D, 2) gives AX = 3D02h; the caller fills in the other registers its function needs.
Registers Function(uint8_t ah, uint8_t al = 0) {
  Registers regs;
  regs.ax = static_cast<uint16_t>(ah << 8 | al);
  return regs;
}

// Copies a search result out of the DTA, where DOS leaves it instead of in registers. The first
// 15h bytes are DOS's own search state and are not touched. The name has at most 12 characters:
// eight, a dot and three.
FindRecord ReadFindRecord(ProcessContext& context) {
  Memory& memory = MemoryOf(context);
  FarPtr dta = GetDta(context);
  FindRecord record;
  record.attributes = memory.Read8(dta + 0x15);
  record.time = memory.Read16(dta + 0x16);
  record.date = memory.Read16(dta + 0x18);
  record.size = memory.Read32(dta + 0x1A);
  record.name = memory.ReadString(dta + 0x1E, 12);
  return record;
}
}  // namespace

// `regs` is both input and output, so results must be taken from it before it is filled for
// another call.
void Call(ProcessContext& context, Registers& regs) { context.machine.Int(0x21, regs); }

Result<uint16_t> Open(ProcessContext& context, std::string_view path, uint8_t mode) {
  Registers regs = Function(0x3D, mode);
  PutPath(context, regs, path);
  Call(context, regs);
  return ResultOf<uint16_t>(regs, regs.ax);
}

namespace {
// 3Ch and 5Bh take the same registers and differ in what happens to an existing file: 3Ch empties
// it, 5Bh fails.
Result<uint16_t> CreateWith(ProcessContext& context, uint8_t function, std::string_view path,
                            uint8_t attributes) {
  Registers regs = Function(function);
  regs.cx = attributes;
  PutPath(context, regs, path);
  Call(context, regs);
  return ResultOf<uint16_t>(regs, regs.ax);
}
}  // namespace

Result<uint16_t> Create(ProcessContext& context, std::string_view path, uint8_t attributes) {
  return CreateWith(context, 0x3C, path, attributes);
}

Result<uint16_t> CreateNew(ProcessContext& context, std::string_view path, uint8_t attributes) {
  return CreateWith(context, 0x5B, path, attributes);
}

Status Close(ProcessContext& context, uint16_t handle) {
  Registers regs = Function(0x3E);
  regs.bx = handle;
  Call(context, regs);
  return StatusOf(regs);
}

namespace {
// A buffer that lies in PC memory (a block the program got from DOS) is handed to DOS as it is,
// in pieces of this size; any other goes through the transfer buffer.
constexpr size_t kDirectPiece = 0x8000;

// 3Fh or 40h of one piece at `at`; the value is the count DOS moved.
Result<size_t> Transfer(ProcessContext& context, uint8_t function, uint16_t handle, FarPtr at,
                        uint16_t count) {
  Registers regs = Function(function);
  regs.bx = handle;
  regs.cx = count;
  regs.ds = at.segment;
  regs.dx = at.offset;
  Call(context, regs);
  return ResultOf<size_t>(regs, regs.ax);
}

// Keeps the offset below 16, so a piece of up to 8000h bytes cannot run past the end of its
// segment. Linear 12345h becomes 1234h:0005h.
FarPtr Normalized(uint32_t linear) {
  return {static_cast<uint16_t>(linear >> 4), static_cast<uint16_t>(linear & 0x0F)};
}

// Moves `size` bytes in pieces; `piece` moves one (count at most `limit`) and returns what DOS
// moved. Stops at an error or a short count.
template <class Piece>
Result<size_t> InPieces(size_t size, size_t limit, Piece&& piece) {
  // 50000 bytes with a limit of 8000h go as 32768 and then 17232. With size 0 the loop never
  // starts and DOS is not called.
  size_t done = 0;
  while (done < size) {
    uint16_t count = static_cast<uint16_t>(std::min(size - done, limit));
    Result<size_t> moved = piece(done, count);
    // The bytes moved by earlier pieces are still reported along with the error.
    if (!moved.ok()) return {done, moved.error};
    done += moved.value;
    // DOS reports the end of a file or a full disk by a short count. A console read also stops at
    // the end of a line, and going on would wait for another one.
    if (moved.value < count) break;
  }
  return {done, 0};
}
}  // namespace

Result<size_t> Read(ProcessContext& context, uint16_t handle, std::span<uint8_t> into) {
  Memory& memory = MemoryOf(context);
  if (std::optional<uint32_t> linear = memory.LinearOf(into)) {
    // Each piece gets its own segment and offset from the linear start, so a buffer larger than
    // one segment works.
    return InPieces(into.size(), kDirectPiece, [&](size_t done, uint16_t count) {
      return Transfer(context, 0x3F, handle, Normalized(*linear + static_cast<uint32_t>(done)),
                      count);
    });
  }
  // A large read goes through a block of DOS memory taken for the call, in the large pieces a
  // buffer in PC memory gets, when DOS has the room; otherwise through the transfer buffer. The
  // host buffer is lent to stand in for it, so DOS reads straight into it when no program's code
  // could look; otherwise the bytes are copied out after each piece.
  std::optional<uint16_t> block;
  if (into.size() > kBuffer) {
    // Rounded up to whole paragraphs: 10000 bytes take 625, and 32768 bytes or more take 2048.
    const auto paragraphs = static_cast<uint16_t>((std::min(into.size(), kDirectPiece) + 15) / 16);
    if (Result<uint16_t> taken = Allocate(context, paragraphs); taken.ok()) block = taken.value;
  }
  const FarPtr through = block ? FarPtr{*block, 0} : context.transfer_buffer;
  Result<size_t> read =
      InPieces(into.size(), block ? kDirectPiece : kBuffer, [&](size_t done, uint16_t count) {
        // Lent for this piece only: the object goes out of scope before the next piece is lent.
        Memory::StandIn lent(memory, through.Linear(), into.subspan(done, count));
        Result<size_t> piece = Transfer(context, 0x3F, handle, through, count);
        // When the host buffer was taken the bytes are already in place. Otherwise only what DOS
        // reports as moved is copied.
        if (piece.ok() && piece.value && !lent.taken()) {
          memory.ReadBlock(through, into.data() + done, piece.value);
        }
        return piece;
      });
  // Reached after a read error too, since InPieces returns errors as values. The status of Free is
  // not allowed to replace the result of the read.
  if (block) Free(context, *block);
  return read;
}

// An empty `from` makes no DOS call, which matters because 40h with a count of 0 changes the
// file's length; Truncate does that. A full disk shows as a value below from.size() without an
// error, so callers must compare the two.
Result<size_t> Write(ProcessContext& context, uint16_t handle, std::span<const uint8_t> from) {
  Memory& memory = MemoryOf(context);
  if (std::optional<uint32_t> linear = memory.LinearOf(from)) {
    return InPieces(from.size(), kDirectPiece, [&](size_t done, uint16_t count) {
      return Transfer(context, 0x40, handle, Normalized(*linear + static_cast<uint32_t>(done)),
                      count);
    });
  }
  return InPieces(from.size(), kBuffer, [&](size_t done, uint16_t count) {
    memory.WriteBlock(context.transfer_buffer, from.data() + done, count);
    return Transfer(context, 0x40, handle, context.transfer_buffer, count);
  });
}

Result<size_t> Write(ProcessContext& context, uint16_t handle, std::string_view text) {
  return Write(context, handle,
               std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Goes on until a short read, an error or `take` returning false; the value counts the piece
// `take` refused as well. A file exactly two buffers long needs a third read, which gives 0 bytes
// and is not handed over. The pieces lie outside the transfer buffer, so `take` may make DOS calls
// of its own.
Result<size_t> ReadInPieces(ProcessContext& context, uint16_t handle,
                            const std::function<bool(std::string_view)>& take) {
  std::array<uint8_t, kBuffer> piece;
  size_t handed = 0;
  for (;;) {
    Result<size_t> read = Read(context, handle, piece);
    if (!read.ok()) return {handed, read.error};
    handed += read.value;
    if (read.value > 0 &&
        !take(std::string_view(reinterpret_cast<const char*>(piece.data()), read.value))) {
      return {handed, 0};
    }
    if (read.value < piece.size()) return {handed, 0};
  }
}

// Starts at the handle's current position. Stopping at `limit` is not an error, so a result of
// exactly `limit` bytes may be cut off. After an error the value holds what was read before it.
Result<std::string> ReadRest(ProcessContext& context, uint16_t handle, size_t limit) {
  std::string bytes;
  Result<size_t> read = ReadInPieces(context, handle, [&](std::string_view piece) {
    // The subtraction cannot go below zero: once the limit is reached the lambda returns false and
    // gets no further piece.
    bytes.append(piece.substr(0, limit - bytes.size()));
    return bytes.size() < limit;
  });
  return {std::move(bytes), read.error};
}

Result<std::string> ReadWholeFile(ProcessContext& context, std::string_view path, size_t limit) {
  Result<uint16_t> file = Open(context, path, open_mode::kRead);
  if (!file.ok()) return {{}, file.error};
  Result<std::string> bytes = ReadRest(context, file.value, limit);
  // Closed after a failed read as well; the error returned is that of the read.
  Close(context, file.value);
  return bytes;
}

// A write of zero bytes makes DOS end the file at the current position, so Seek to the wanted
// length first: at position 100 the file becomes 100 bytes long.
Status Truncate(ProcessContext& context, uint16_t handle) {
  Registers regs = Function(0x40);
  regs.bx = handle;
  regs.cx = 0;
  regs.ds = context.transfer_buffer.segment;
  regs.dx = context.transfer_buffer.offset;
  Call(context, regs);
  return StatusOf(regs);
}

// CX:DX carry the offset in two's complement, so -2 goes in as FFFFh:FFFEh. The new position,
// counted from the start of the file, comes back in DX:AX.
Result<uint32_t> Seek(ProcessContext& context, uint16_t handle, int32_t offset, SeekFrom from) {
  Registers regs = Function(0x42, static_cast<uint8_t>(from));
  regs.bx = handle;
  regs.cx = static_cast<uint16_t>(static_cast<uint32_t>(offset) >> 16);
  regs.dx = static_cast<uint16_t>(offset);
  Call(context, regs);
  return ResultOf<uint32_t>(regs, uint32_t{regs.dx} << 16 | regs.ax);
}

// The 64-bit form of Seek passes its offset through memory, low half first. The answer is two
// 64-bit numbers read from the same place, so the offset does not survive the call.
Result<FilePosition> LongSeek(ProcessContext& context, uint16_t handle, int64_t offset,
                              SeekFrom from) {
  constexpr uint8_t kLongSeek = 0x10;
  Memory& memory = MemoryOf(context);
  FarPtr record = context.transfer_buffer;
  memory.Write32(record, static_cast<uint32_t>(offset));
  memory.Write32(record + 4, static_cast<uint32_t>(static_cast<uint64_t>(offset) >> 32));
  Registers regs = Function(0x42, static_cast<uint8_t>(kLongSeek + static_cast<uint8_t>(from)));
  regs.bx = handle;
  regs.ds = record.segment;
  regs.dx = record.offset;
  Call(context, regs);
  // Joins two 32-bit halves, low one first. This runs after a failure too, but ResultOf then drops
  // the numbers.
  auto qword = [&](uint16_t at) {
    return memory.Read32(record + at) | uint64_t{memory.Read32(record + at + 4)} << 32;
  };
  return ResultOf<FilePosition>(regs, FilePosition{qword(0), qword(8)});
}

Result<FileStamp> GetFileStamp(ProcessContext& context, uint16_t handle) {
  Registers regs = Function(0x57, 0x00);
  regs.bx = handle;
  Call(context, regs);
  return ResultOf<FileStamp>(regs, FileStamp{regs.cx, regs.dx});
}

Status SetFileStamp(ProcessContext& context, uint16_t handle, FileStamp stamp) {
  Registers regs = Function(0x57, 0x01);
  regs.bx = handle;
  regs.cx = stamp.time;
  regs.dx = stamp.date;
  Call(context, regs);
  return StatusOf(regs);
}

// Both handles share one file position, so reading or seeking through one moves the other.
Result<uint16_t> Duplicate(ProcessContext& context, uint16_t handle) {
  Registers regs = Function(0x45);
  regs.bx = handle;
  Call(context, regs);
  return ResultOf<uint16_t>(regs, regs.ax);
}

// DOS first closes `target` if it is open. To redirect a standard handle for a while, Duplicate
// it, force the file onto it, and later force the copy back and close the copy.
Status ForceDuplicate(ProcessContext& context, uint16_t handle, uint16_t target) {
  Registers regs = Function(0x46);
  regs.bx = handle;
  regs.cx = target;
  Call(context, regs);
  return StatusOf(regs);
}

Status Delete(ProcessContext& context, std::string_view path) {
  Registers regs = Function(0x41);
  PutPath(context, regs, path);
  Call(context, regs);
  return StatusOf(regs);
}

Status Rename(ProcessContext& context, std::string_view from, std::string_view to) {
  Registers regs = Function(0x56);
  // The new name goes first because PutPath sets DS:DX each time: its address is moved to ES:DI
  // before the old name takes DS:DX.
  PutPath(context, regs, to, kSecondName);
  regs.es = regs.ds;
  regs.di = regs.dx;
  PutPath(context, regs, from);
  Call(context, regs);
  return StatusOf(regs);
}

Result<uint8_t> GetAttributes(ProcessContext& context, std::string_view path) {
  Registers regs = Function(0x43, 0x00);
  PutPath(context, regs, path);
  Call(context, regs);
  return ResultOf<uint8_t>(regs, static_cast<uint8_t>(regs.cx));
}

Status SetAttributes(ProcessContext& context, std::string_view path, uint8_t attributes) {
  Registers regs = Function(0x43, 0x01);
  regs.cx = attributes;
  PutPath(context, regs, path);
  Call(context, regs);
  return StatusOf(regs);
}

Result<uint16_t> DeviceInfo(ProcessContext& context, uint16_t handle) {
  Registers regs = Function(0x44, 0x00);
  regs.bx = handle;
  Call(context, regs);
  return ResultOf<uint16_t>(regs, regs.dx);
}

Status SetDeviceInfo(ProcessContext& context, uint16_t handle, uint16_t info) {
  Registers regs = Function(0x44, 0x01);
  regs.bx = handle;
  // DOS wants DH to be zero here, so a word from DeviceInfo can be passed back with its low bits
  // changed.
  regs.dx = info & 0x00FF;
  Call(context, regs);
  return StatusOf(regs);
}

namespace {
Status PathCall(ProcessContext& context, uint8_t function, std::string_view path) {
  Registers regs = Function(function);
  PutPath(context, regs, path);
  Call(context, regs);
  return StatusOf(regs);
}
}  // namespace

Status MakeDirectory(ProcessContext& context, std::string_view path) {
  return PathCall(context, 0x39, path);
}
Status RemoveDirectory(ProcessContext& context, std::string_view path) {
  return PathCall(context, 0x3A, path);
}
Status ChangeDirectory(ProcessContext& context, std::string_view path) {
  return PathCall(context, 0x3B, path);
}

// `drive` is 0 for the current drive and 1 for A:, unlike CurrentDrive and SelectDrive, where 0 is
// A:. The path comes without drive letter or leading backslash, so the root is an empty string.
Result<std::string> CurrentDirectory(ProcessContext& context, uint8_t drive) {
  Registers regs = Function(0x47);
  regs.set_dl(drive);
  regs.ds = context.transfer_buffer.segment;
  regs.si = context.transfer_buffer.offset;
  Call(context, regs);
  if (regs.carry()) return {{}, regs.ax};
  return {MemoryOf(context).ReadString(context.transfer_buffer, 64), 0};
}

uint8_t CurrentDrive(ProcessContext& context) {
  Registers regs = Function(0x19);
  Call(context, regs);
  return regs.al();
}

// AL is the number of drive letters, not a sign of success; ask CurrentDrive afterwards to learn
// whether the change took effect.
uint8_t SelectDrive(ProcessContext& context, uint8_t drive) {
  Registers regs = Function(0x0E);
  regs.set_dl(drive);
  Call(context, regs);
  return regs.al();
}

Result<DiskSpace> FreeSpace(ProcessContext& context, uint8_t drive) {
  Registers regs = Function(0x36);
  regs.set_dl(drive);
  Call(context, regs);
  // 36h reports a bad drive by AX = FFFFh instead of the carry flag; 15 is DOS's error for an
  // invalid drive.
  if (regs.ax == 0xFFFF) return {{}, 15};
  return {{regs.ax, regs.bx, regs.cx, regs.dx}, 0};
}

int32_t FreeBytes(ProcessContext& context, uint8_t drive) {
  Result<DiskSpace> space = FreeSpace(context, drive);
  return space.ok() ? static_cast<int32_t>(space.value.free_bytes()) : -1;
}

Result<FindRecord> FindFirst(ProcessContext& context, std::string_view pattern,
                             uint8_t attributes) {
  Registers regs = Function(0x4E);
  regs.cx = attributes;
  PutPath(context, regs, pattern);
  Call(context, regs);
  if (regs.carry()) return {{}, regs.ax};
  return {ReadFindRecord(context), 0};
}

// Continues from the search state FindFirst left in the DTA, so the same DTA must be set and
// unchanged in between. A nested search needs a DTA of its own. Error 18 means that there are no
// more matches.
Result<FindRecord> FindNext(ProcessContext& context) {
  Registers regs = Function(0x4F);
  Call(context, regs);
  if (regs.carry()) return {{}, regs.ax};
  return {ReadFindRecord(context), 0};
}

// DOS keeps the address, so the memory must stay valid for as long as it is the DTA.
void SetDta(ProcessContext& context, FarPtr dta) {
  Registers regs = Function(0x1A);
  regs.ds = dta.segment;
  regs.dx = dta.offset;
  Call(context, regs);
}

FarPtr GetDta(ProcessContext& context) {
  Registers regs = Function(0x2F);
  Call(context, regs);
  return {regs.es, regs.bx};
}

Date GetDate(ProcessContext& context) {
  Registers regs = Function(0x2A);
  Call(context, regs);
  return {regs.cx, regs.dh(), regs.dl(), regs.al()};
}

// 2Bh does not use the carry flag: AL is 0 when DOS took the date and FFh when it is invalid. The
// weekday is not passed, as DOS works it out.
bool SetDate(ProcessContext& context, const Date& date) {
  Registers regs = Function(0x2B);
  regs.cx = date.year;
  regs.set_dh(date.month);
  regs.set_dl(date.day);
  Call(context, regs);
  return regs.al() == 0;
}

Time GetTime(ProcessContext& context) {
  Registers regs = Function(0x2C);
  Call(context, regs);
  return {regs.ch(), regs.cl(), regs.dh(), regs.dl()};
}

bool SetTime(ProcessContext& context, const Time& time) {
  Registers regs = Function(0x2D);
  regs.set_ch(time.hour);
  regs.set_cl(time.minute);
  regs.set_dh(time.second);
  regs.set_dl(time.hundredths);
  Call(context, regs);
  return regs.al() == 0;
}

// The transfer buffer holds the path at 0, the command tail at 100h and the parameter block at
// 200h. The tail is a count byte, the text and a carriage return that is not counted: "/C" becomes
// 02h, '/', 'C', 0Dh.
Result<uint8_t> Exec(ProcessContext& context, std::string_view path, std::string_view tail) {
  Memory& memory = MemoryOf(context);
  constexpr uint16_t kTail = 0x100, kParameters = 0x200;
  // 126 characters with the count byte and the carriage return fill the 128 bytes a PSP has for
  // its tail.
  std::string_view cut = tail.substr(0, 126);
  FarPtr tail_at = context.transfer_buffer + kTail;
  memory.Write8(tail_at, static_cast<uint8_t>(cut.size()));
  memory.WriteBlock(tail_at + 1, cut.data(), cut.size());
  memory.Write8(tail_at + static_cast<uint16_t>(1 + cut.size()), '\r');
  FarPtr parameters = context.transfer_buffer + kParameters;
  memory.Write16(parameters, 0);  // a copy of this process's environment
  memory.WriteFar(parameters + 2, tail_at);
  // The pointers to the two FCBs stay null.
  memory.Fill((parameters + 6).Linear(), 0, 8);
  Registers regs = Function(0x4B, 0x00);
  PutPath(context, regs, path);
  regs.es = parameters.segment;
  regs.bx = parameters.offset;
  Call(context, regs);
  if (regs.carry()) return {0, regs.ax};
  // DOS gives the return code only once, so it is fetched here and a later ReturnCode does not
  // bring it back. The high byte, which tells how the program ended, is dropped.
  return {static_cast<uint8_t>(ReturnCode(context) & 0xFF), 0};
}

uint16_t ReturnCode(ProcessContext& context) {
  Registers regs = Function(0x4D);
  Call(context, regs);
  return regs.ax;
}

// Does not return: DOS ends the program from inside the call. The throw keeps the code of an ended
// program from running on if the call does come back.
void Terminate(ProcessContext& context, uint8_t code) {
  Registers regs = Function(0x4C, code);
  Call(context, regs);
  throw MachineFault("terminate returned to the program");
}

// `paragraphs` counts from the PSP, so it must include the 10h paragraphs of the PSP itself.
void KeepResident(ProcessContext& context, uint8_t code, uint16_t paragraphs) {
  Registers regs = Function(0x31, code);
  regs.dx = paragraphs;
  Call(context, regs);
  throw MachineFault("terminate and stay resident returned to the program");
}

uint16_t GetPsp(ProcessContext& context) {
  Registers regs = Function(0x62);
  Call(context, regs);
  return regs.bx;
}

// The current PSP decides whose handles DOS uses, so a resident program that switches to its own
// must later put back the value GetPsp gave.
void SetPsp(ProcessContext& context, uint16_t psp) {
  Registers regs = Function(0x50);
  regs.bx = psp;
  Call(context, regs);
}

namespace {
constexpr uint32_t kMaxEnvironment = 0x8000;

// The environment's strings (without the zero that ends them), and where the words after them
// begin (null when the environment has no end within the size DOS allows).
std::vector<std::string> EnvironmentStrings(ProcessContext& context, FarPtr& after) {
  Memory& memory = MemoryOf(context);
  uint16_t segment = memory.Read16(FarPtr{GetPsp(context), psp::kEnvironment});
  std::vector<std::string> strings;
  after = {};
  if (segment == 0) return strings;
  // For "A=1", 0, "B=2", 0, 0 the offset goes 0, 4, 8; the zero at 8 ends the list and `after`
  // points at 9. Without the size limit an environment lacking that zero could wrap around its
  // segment.
  uint32_t offset = 0;
  while (offset < kMaxEnvironment &&
         memory.Read8(FarPtr{segment, static_cast<uint16_t>(offset)}) != 0) {
    std::string text =
        memory.ReadString(FarPtr{segment, static_cast<uint16_t>(offset)}, kMaxEnvironment - offset);
    offset += static_cast<uint32_t>(text.size()) + 1;
    strings.push_back(std::move(text));
  }
  if (offset < kMaxEnvironment) after = FarPtr{segment, static_cast<uint16_t>(offset + 1)};
  return strings;
}
}  // namespace

std::string ProgramPath(ProcessContext& context) {
  FarPtr after;
  EnvironmentStrings(context, after);
  Memory& memory = MemoryOf(context);
  // The word after the environment counts the strings that follow, the first being the program's
  // path. No environment, no end to it or a count of 0 gives an empty path.
  if (after.IsNull() || memory.Read16(after) == 0) return {};
  return memory.ReadString(after + 2, 127);
}

// Names are compared with case. The '=' must follow at once, so PATH does not match "PATHS=X". A
// variable with nothing after its '=' gives an empty string, not nullopt.
std::optional<std::string> EnvironmentVariable(ProcessContext& context, std::string_view name) {
  FarPtr after;
  for (const std::string& entry : EnvironmentStrings(context, after)) {
    if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
        entry[name.size()] == '=') {
      return entry.substr(name.size() + 1);
    }
  }
  return std::nullopt;
}

// With error 8 the value is the size of the largest free block in paragraphs, so check ok() before
// using it as a segment.
Result<uint16_t> Allocate(ProcessContext& context, uint16_t paragraphs) {
  Registers regs = Function(0x48);
  regs.bx = paragraphs;
  Call(context, regs);
  if (regs.carry()) return {regs.ax == 8 ? regs.bx : uint16_t{0}, regs.ax};
  return {regs.ax, 0};
}

Status Free(ProcessContext& context, uint16_t segment) {
  Registers regs = Function(0x49);
  regs.es = segment;
  Call(context, regs);
  return StatusOf(regs);
}

// The block keeps its segment, so a success returns the size asked for. With error 8 the value is
// the largest size the block could have.
Result<uint16_t> Resize(ProcessContext& context, uint16_t segment, uint16_t paragraphs) {
  Registers regs = Function(0x4A);
  regs.es = segment;
  regs.bx = paragraphs;
  Call(context, regs);
  if (regs.carry()) return {regs.ax == 8 ? regs.bx : uint16_t{0}, regs.ax};
  return {paragraphs, 0};
}

// Asks for nearly 1 MB, expecting a refusal: the value that Allocate returns with error 8 is the
// answer. Any other error gives 0.
uint16_t LargestFreeBlock(ProcessContext& context) {
  Result<uint16_t> none = Allocate(context, 0xFFFF);
  if (none.ok()) {  // all of memory was free after all: give it back
    Free(context, none.value);
    return 0xFFFF;
  }
  return none.value;
}

FarPtr GetVector(ProcessContext& context, uint8_t number) {
  Registers regs = Function(0x35, number);
  Call(context, regs);
  return {regs.es, regs.bx};
}

void SetVector(ProcessContext& context, uint8_t number, FarPtr handler) {
  Registers regs = Function(0x25, number);
  regs.ds = handler.segment;
  regs.dx = handler.offset;
  Call(context, regs);
}

// The address stays the same while DOS runs, so a resident program can fetch it once and later
// read the byte without a DOS call.
FarPtr InDosAddress(ProcessContext& context) {
  Registers regs = Function(0x34);
  Call(context, regs);
  return {regs.es, regs.bx};
}

Version GetVersion(ProcessContext& context) {
  Registers regs = Function(0x30);
  Call(context, regs);
  return {regs.al(), regs.ah()};
}

// The record has the form SetExtendedError takes, so a resident program can save it before its own
// DOS calls and put it back afterwards.
ExtendedErrorRecord ExtendedError(ProcessContext& context) {
  Registers regs = Function(0x59);
  regs.bx = 0;
  Call(context, regs);
  return {regs.ax, regs.bx, regs.cx, regs.dx, regs.si, regs.di, regs.ds, regs.es};
}

void SetExtendedError(ProcessContext& context, const ExtendedErrorRecord& record) {
  Memory& memory = MemoryOf(context);
  // Eight registers in the order DOS expects, then three reserved words of zero: 22 bytes in all.
  const uint16_t words[11] = {record.ax, record.bx, record.cx, record.dx, record.si, record.di,
                              record.ds, record.es, 0,         0,         0};
  for (uint16_t i = 0; i < 11; ++i)
    memory.Write16(context.transfer_buffer + static_cast<uint16_t>(i * 2), words[i]);
  Registers regs = Function(0x5D, 0x0A);
  regs.ds = context.transfer_buffer.segment;
  regs.dx = context.transfer_buffer.offset;
  Call(context, regs);
}

bool BreakState(ProcessContext& context) {
  Registers regs = Function(0x33, 0x00);
  Call(context, regs);
  return regs.dl() != 0;
}

void SetBreakState(ProcessContext& context, bool on) {
  Registers regs = Function(0x33, 0x01);
  regs.set_dl(on ? 1 : 0);
  Call(context, regs);
}

void PrintString(ProcessContext& context, std::string_view text) {
  // Leaves one byte for the '$' that ends the string. A '$' inside the text ends the output there;
  // ConsoleWrite has neither limit.
  std::string_view cut = text.substr(0, kBuffer - 1);
  Memory& memory = MemoryOf(context);
  memory.WriteBlock(context.transfer_buffer, cut.data(), cut.size());
  memory.Write8(context.transfer_buffer + static_cast<uint16_t>(cut.size()), '$');
  Registers regs = Function(0x09);
  regs.ds = context.transfer_buffer.segment;
  regs.dx = context.transfer_buffer.offset;
  Call(context, regs);
}

// Follows a redirection of standard output; an error or a short count is not passed on.
void ConsoleWrite(ProcessContext& context, std::string_view text) { Write(context, kStdout, text); }

// DL = FFh makes 06h an input that neither waits nor echoes, and the zero flag tells that no key
// was there. A value of 0 announces an extended key, whose scan code comes with the next call.
std::optional<uint8_t> DirectConsoleInput(ProcessContext& context) {
  Registers regs = Function(0x06);
  regs.set_dl(0xFF);
  Call(context, regs);
  if (regs.zero()) return std::nullopt;
  return regs.al();
}

// Waits for a key without echoing it; here too 0 means that the next call gives a scan code.
// Unlike 06h, 08h checks for Ctrl-C, so the program may end inside the call.
uint8_t ReadCharacter(ProcessContext& context) {
  Registers regs = Function(0x08);
  Call(context, regs);
  return regs.al();
}

// The character is not taken: the next read still gets it.
bool CharacterWaiting(ProcessContext& context) {
  Registers regs = Function(0x0B);
  Call(context, regs);
  return regs.al() != 0;
}

}  // namespace pc::dos
