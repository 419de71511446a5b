// Moving the file pointer: 42h with DOS's 32-bit positions, and the 64-bit form of this PC
// (42h with AL 10h-12h) that reaches every byte of a host file larger than 4 GiB and also tells
// the file's size. Its record at DS:DX is 16 bytes: the signed 64-bit offset in (the new
// position out), then the 64-bit file size out.

#include "platform/dos/dos_calls.h"
#include "platform/dos/kernel.h"
#include "platform/machine/machine.h"

namespace pc::dos {

namespace {
constexpr uint8_t kLongSeekBase = 0x10;

// Where a move of `offset` from `origin` (0 start, 1 current, 2 end) lands.
uint16_t SeekTarget(DriveFile& file, int64_t offset, uint8_t origin, int64_t& target) {
  uint64_t base = 0;
  if (origin == 1) {
    if (uint16_t err = file.Position(base)) return err;
  } else if (origin == 2) {
    if (uint16_t err = file.Size(base)) return err;
  }
  target = static_cast<int64_t>(base) + offset;
  return 0;
}

void WriteQword(Memory& memory, FarPtr at, uint64_t value) {
  memory.Write32(at, static_cast<uint32_t>(value));
  memory.Write32(at + 4, static_cast<uint32_t>(value >> 32));
}

uint64_t ReadQword(const Memory& memory, FarPtr at) {
  return memory.Read32(at) | uint64_t{memory.Read32(at + 4)} << 32;
}
}  // namespace

void Kernel::SeekFile(Registers& regs) {
  uint8_t function = regs.al();
  if (function >= kLongSeekBase && function <= kLongSeekBase + 2) return LongSeek(regs);
  OpenFile* file = FileOfHandle(regs.bx);
  if (!file) return Fail(regs, error::kInvalidHandle);
  if (function > 2) return Fail(regs, error::kInvalidFunction);
  uint64_t position = 0;
  if (file->device == Device::kNone) {
    uint32_t raw = uint32_t{regs.cx} << 16 | regs.dx;
    int64_t offset = function == 0 ? int64_t{raw} : int64_t{static_cast<int32_t>(raw)};
    int64_t target = 0;
    if (uint16_t err = SeekTarget(*file->file, offset, function, target)) return Fail(regs, err);
    // A position past 4 GiB does not fit DX:AX: an error, not a wrapped value. A move before the
    // start wraps to a position past the end, as it does in DOS.
    if (target > int64_t{0xFFFFFFFF}) return Fail(regs, error::kSeekError);
    position = static_cast<uint32_t>(target);
    if (uint16_t err = file->file->SetPosition(position)) return Fail(regs, err);
  }
  regs.dx = static_cast<uint16_t>(position >> 16);
  regs.ax = static_cast<uint16_t>(position);
}

void Kernel::LongSeek(Registers& regs) {
  OpenFile* file = FileOfHandle(regs.bx);
  if (!file) return Fail(regs, error::kInvalidHandle);
  Memory& memory = machine_.memory();
  FarPtr record{regs.ds, regs.dx};
  uint64_t position = 0, size = 0;
  if (file->device == Device::kNone) {
    int64_t target = 0;
    int64_t offset = static_cast<int64_t>(ReadQword(memory, record));
    uint8_t origin = static_cast<uint8_t>(regs.al() - kLongSeekBase);
    if (uint16_t err = SeekTarget(*file->file, offset, origin, target)) return Fail(regs, err);
    if (target < 0) return Fail(regs, error::kSeekError);
    position = static_cast<uint64_t>(target);
    if (uint16_t err = file->file->SetPosition(position)) return Fail(regs, err);
    if (uint16_t err = file->file->Size(size)) return Fail(regs, err);
  }
  WriteQword(memory, record, position);
  WriteQword(memory, record + 8, size);
  regs.ax = 0;
}

}  // namespace pc::dos
