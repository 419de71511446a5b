// File handles: a job file table of 20 bytes in each PSP (at 18h) whose entries index the system
// file table; handles 0-4 start as CON, CON, CON, AUX (NUL) and PRN. Devices are found by name.

#include <optional>
#include <vector>

#include "platform/dos/dos_calls.h"
#include "platform/dos/kernel.h"
#include "platform/knowledge/dos_layouts.h"
#include "platform/machine/machine.h"

namespace pc::dos {

namespace {
constexpr uint16_t kJftOffset = psp::kJft;
constexpr size_t kMaxPath = 128;

int PrinterPort(Device device) {
  switch (device) {
    case Device::kLpt1: return 0;
    case Device::kLpt2: return 1;
    case Device::kLpt3: return 2;
    default: return -1;
  }
}

uint8_t Access(uint8_t mode) { return mode & 0x07; }
}  // namespace

OpenFile* Kernel::FileOfHandle(uint16_t handle, uint8_t* sft_index) {
  if (handle >= kJobFiles) return nullptr;
  uint8_t index = machine_.memory().Read8(
      FarPtr{data_.current_psp(), static_cast<uint16_t>(kJftOffset + handle)});
  if (index >= files_.size() || files_[index].references == 0) return nullptr;
  if (sft_index) *sft_index = index;
  return &files_[index];
}

int Kernel::FreeSystemFile() {
  for (size_t i = 0; i < files_.size(); ++i) {
    if (files_[i].references == 0) return static_cast<int>(i);
  }
  return -1;
}

void Kernel::ReleaseFile(uint8_t sft_index) {
  if (sft_index >= files_.size() || files_[sft_index].references == 0) return;
  OpenFile& entry = files_[sft_index];
  if (--entry.references > 0) return;
  // A date and time set through 57h stand, whatever was written after them; otherwise a written
  // file gets the PC's date and time, as DOS writes them into its entry at the close.
  if (entry.file && (entry.stamp || entry.written)) {
    FileTimeStamp stamp = entry.stamp ? *entry.stamp : StampNow();
    entry.file->SetStamp(stamp.time, stamp.date);
  }
  entry = OpenFile{};
}

void Kernel::InitStandardFiles(uint16_t root_psp) {
  files_[0].device = Device::kCon;
  files_[0].references = 3;
  files_[0].mode = open_mode::kReadWrite;
  files_[1].device = Device::kNul;
  files_[1].references = 1;
  files_[1].mode = open_mode::kReadWrite;
  files_[2].device = Device::kLpt1;
  files_[2].references = 1;
  files_[2].mode = open_mode::kWrite;
  const uint8_t jft[kJobFiles] = {0,    0,    0,    1,    2,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                  0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  machine_.memory().WriteBlock(FarPtr{root_psp, kJftOffset}, jft, sizeof jft);
}

void Kernel::CloseAllHandles(uint16_t psp) {
  Memory& memory = machine_.memory();
  for (uint16_t handle = 0; handle < kJobFiles; ++handle) {
    FarPtr slot{psp, static_cast<uint16_t>(kJftOffset + handle)};
    ReleaseFile(memory.Read8(slot));
    memory.Write8(slot, kUnusedHandle);
  }
}

void Kernel::InheritHandles(uint16_t parent_psp, uint16_t child_psp) {
  Memory& memory = machine_.memory();
  for (uint16_t handle = 0; handle < kJobFiles; ++handle) {
    uint8_t index = memory.Read8(FarPtr{parent_psp, static_cast<uint16_t>(kJftOffset + handle)});
    bool inherited = index < files_.size() && files_[index].references > 0 &&
                     !(files_[index].mode & open_mode::kNoInherit);
    if (inherited) ++files_[index].references;
    memory.Write8(FarPtr{child_psp, static_cast<uint16_t>(kJftOffset + handle)},
                  inherited ? index : kUnusedHandle);
  }
}

namespace {
enum class Opening { kOpen, kCreate, kCreateNew };

// Opens or creates into a free handle of the current process.
uint16_t OpenHandle(Kernel& kernel, const std::string& path, Opening opening, uint8_t mode,
                    uint8_t attributes, uint16_t& handle) {
  bool create = opening != Opening::kOpen;
  if (!create && Access(mode) > open_mode::kReadWrite) return error::kInvalidAccess;
  ResolvedPath resolved;
  if (uint16_t err = kernel.ResolvePath(path, resolved)) return err;
  Memory& memory = kernel.machine_.memory();
  uint16_t psp = kernel.data_.current_psp();
  int slot = -1;
  for (uint16_t i = 0; i < Kernel::kJobFiles; ++i) {
    if (memory.Read8(FarPtr{psp, static_cast<uint16_t>(kJftOffset + i)}) == Kernel::kUnusedHandle) {
      slot = i;
      break;
    }
  }
  int sft = kernel.FreeSystemFile();
  if (slot < 0 || sft < 0) return error::kTooManyOpenFiles;

  OpenFile entry;
  entry.mode = create ? open_mode::kReadWrite : mode;
  entry.device = resolved.device;
  entry.drive = resolved.drive;
  if (resolved.device == Device::kNone) {
    Drive* drive = nullptr;
    if (uint16_t err = kernel.CheckDrive(resolved.drive, create, critical::kAreaDirectory, drive))
      return err;
    bool for_writing = create || Access(mode) != open_mode::kRead;
    uint16_t err = kernel.DiskAccess(resolved.drive, create, [&] {
      return create ? drive->Create(resolved.components, attributes, opening == Opening::kCreateNew,
                                    entry.file)
                    : drive->Open(resolved.components, for_writing, entry.file);
    });
    if (err) return err;
    // A created file is dated by the PC's clock from the start, also if nothing is written.
    if (create) {
      FileTimeStamp stamp = kernel.StampNow();
      entry.file->SetStamp(stamp.time, stamp.date);
    }
  }
  entry.references = 1;
  kernel.files_[sft] = std::move(entry);
  memory.Write8(FarPtr{psp, static_cast<uint16_t>(kJftOffset + slot)}, static_cast<uint8_t>(sft));
  handle = static_cast<uint16_t>(slot);
  return 0;
}
}  // namespace

void Kernel::CreateFile(Registers& regs, bool only_new) {
  uint16_t handle = 0;
  std::string path = machine_.memory().ReadString({regs.ds, regs.dx}, kMaxPath);
  Opening opening = only_new ? Opening::kCreateNew : Opening::kCreate;
  if (uint16_t err = OpenHandle(*this, path, opening, 0, static_cast<uint8_t>(regs.cx), handle)) {
    return Fail(regs, err);
  }
  regs.ax = handle;
}

void Kernel::OpenFileCall(Registers& regs) {
  uint16_t handle = 0;
  std::string path = machine_.memory().ReadString({regs.ds, regs.dx}, kMaxPath);
  if (uint16_t err = OpenHandle(*this, path, Opening::kOpen, regs.al(), 0, handle))
    return Fail(regs, err);
  regs.ax = handle;
}

void Kernel::CloseFile(Registers& regs) {
  uint8_t index = 0;
  if (!FileOfHandle(regs.bx, &index)) return Fail(regs, error::kInvalidHandle);
  ReleaseFile(index);
  machine_.memory().Write8(FarPtr{data_.current_psp(), static_cast<uint16_t>(kJftOffset + regs.bx)},
                           kUnusedHandle);
}

void Kernel::ReadFile(Registers& regs) {
  uint8_t index = 0;
  OpenFile* file = FileOfHandle(regs.bx, &index);
  if (!file) return Fail(regs, error::kInvalidHandle);
  if (Access(file->mode) == open_mode::kWrite) return Fail(regs, error::kAccessDenied);
  // File data goes straight from the host into the caller's buffer, or into a host buffer lent
  // for it when no program's code on int 21h could look at the caller's buffer after the call.
  Memory& memory = machine_.memory();
  const uint32_t linear = FarPtr{regs.ds, regs.dx}.Linear();
  std::optional<std::span<uint8_t>> lent;
  if (machine_.GetVector(0x21).Linear() == KernelData::CodeAddress(0x21).Linear()) {
    lent = memory.TakeStandIn(linear, regs.cx);
  }
  std::span<uint8_t> into = lent ? *lent : memory.Bytes(linear, regs.cx);
  uint32_t count = 0;
  switch (file->device) {
    case Device::kCon: {
      std::vector<uint8_t> line(regs.cx);
      count = static_cast<uint32_t>(ReadConsole(line, file->raw));
      std::copy_n(line.begin(), std::min<size_t>(count, into.size()), into.begin());
      break;
    }
    case Device::kNone: {
      Drive* drive = nullptr;
      if (uint16_t err = CheckDrive(file->drive, false, critical::kAreaData, drive, false))
        return Fail(regs, err);
      // The critical error may have run a handler that closed or reused the entry.
      if (files_[index].references == 0 || !files_[index].file)
        return Fail(regs, error::kInvalidHandle);
      DriveFile* host = files_[index].file.get();
      if (uint16_t err = DiskAccess(file->drive, false, [&] { return host->Read(into, count); })) {
        return Fail(regs, err);
      }
      break;
    }
    default:  // NUL and the printers have nothing to read
      break;
  }
  regs.ax = static_cast<uint16_t>(count);
}

void Kernel::WriteFile(Registers& regs) {
  uint8_t index = 0;
  OpenFile* file = FileOfHandle(regs.bx, &index);
  if (!file) return Fail(regs, error::kInvalidHandle);
  if (Access(file->mode) == open_mode::kRead) return Fail(regs, error::kAccessDenied);
  // File data goes straight from the caller's buffer to the host.
  std::span<const uint8_t> buffer =
      machine_.memory().Bytes(FarPtr{regs.ds, regs.dx}.Linear(), regs.cx);
  uint32_t count = 0;
  switch (file->device) {
    case Device::kCon:
      for (uint8_t byte : buffer) ConsoleOut(byte, file->raw);
      if (!file->raw) CheckBreak();
      count = regs.cx;
      break;
    case Device::kNul: count = regs.cx; break;
    case Device::kLpt1:
    case Device::kLpt2:
    case Device::kLpt3: {
      int port = PrinterPort(file->device);
      // A byte the printer did not take and that the user chose to fail fails the whole call,
      // as in DOS: carry and the error, not a short count that looks like a full disk.
      for (uint8_t byte : buffer) {
        if (uint16_t err = PrinterOut(port, byte)) return Fail(regs, err);
        ++count;
      }
      break;
    }
    case Device::kNone: {
      Drive* drive = nullptr;
      if (uint16_t err = CheckDrive(file->drive, true, critical::kAreaData, drive, false))
        return Fail(regs, err);
      // The critical error may have run a handler that closed or reused the entry.
      if (files_[index].references == 0 || !files_[index].file)
        return Fail(regs, error::kInvalidHandle);
      DriveFile* host = files_[index].file.get();
      uint16_t err = DiskAccess(file->drive, true, [&] {
        return regs.cx == 0 ? host->Truncate() : host->Write(buffer, count);
      });
      if (err) return Fail(regs, err);
      files_[index].written = true;
      break;
    }
  }
  regs.ax = static_cast<uint16_t>(count);
}

void Kernel::DeleteFile(Registers& regs) {
  ResolvedPath resolved;
  std::string path = machine_.memory().ReadString({regs.ds, regs.dx}, kMaxPath);
  if (uint16_t err = ResolvePath(path, resolved)) return Fail(regs, err);
  if (resolved.device != Device::kNone) return Fail(regs, error::kAccessDenied);
  Drive* drive = nullptr;
  if (uint16_t err = CheckDrive(resolved.drive, true, critical::kAreaDirectory, drive))
    return Fail(regs, err);
  if (uint16_t err =
          DiskAccess(resolved.drive, true, [&] { return drive->Delete(resolved.components); })) {
    Fail(regs, err);
  }
}

void Kernel::FileAttributes(Registers& regs) {
  if (regs.al() > 1) return Fail(regs, error::kInvalidFunction);
  bool set = regs.al() == 1;
  ResolvedPath resolved;
  std::string path = machine_.memory().ReadString({regs.ds, regs.dx}, kMaxPath);
  if (uint16_t err = ResolvePath(path, resolved)) return Fail(regs, err);
  if (resolved.device != Device::kNone) {
    if (set) return Fail(regs, error::kAccessDenied);
    regs.cx = 0;
    return;
  }
  Drive* drive = nullptr;
  if (uint16_t err = CheckDrive(resolved.drive, set, critical::kAreaDirectory, drive))
    return Fail(regs, err);
  uint8_t attributes = static_cast<uint8_t>(regs.cx);
  uint16_t err = DiskAccess(resolved.drive, set, [&] {
    return set ? drive->SetAttributes(resolved.components, attributes)
               : drive->GetAttributes(resolved.components, attributes);
  });
  if (err) return Fail(regs, err);
  if (!set) regs.cx = attributes;
}

void Kernel::Ioctl(Registers& regs) {
  constexpr uint16_t kIsDevice = 0x80, kRaw = 0x20, kNotWritten = 0x40;
  OpenFile* file = FileOfHandle(regs.bx);
  if (regs.al() > 1) return Fail(regs, error::kInvalidFunction);
  if (!file) return Fail(regs, error::kInvalidHandle);
  if (regs.al() == 0x00) {  // get device information
    uint16_t info = 0;
    switch (file->device) {
      case Device::kCon:
        info = kIsDevice | 0x40 | 0x10 | 0x02 | 0x01;
        break;  // stdin, stdout, fast
      case Device::kNul: info = kIsDevice | 0x40 | 0x04; break;
      case Device::kNone:
        info = static_cast<uint16_t>((file->drive - 'A') | (file->written ? 0 : kNotWritten));
        break;
      default: info = kIsDevice | 0x40; break;
    }
    if (file->device != Device::kNone && file->raw) info |= kRaw;
    regs.dx = info;
    regs.ax = info;
    return;
  }
  // Set device information: only devices have bits to set, and DH must be 0.
  if (file->device == Device::kNone || regs.dh() != 0) return Fail(regs, error::kInvalidFunction);
  file->raw = (regs.dl() & kRaw) != 0;
}

void Kernel::RenameFile(Registers& regs) {
  ResolvedPath from, to;
  Memory& memory = machine_.memory();
  if (uint16_t err = ResolvePath(memory.ReadString({regs.ds, regs.dx}, kMaxPath), from))
    return Fail(regs, err);
  if (uint16_t err = ResolvePath(memory.ReadString({regs.es, regs.di}, kMaxPath), to))
    return Fail(regs, err);
  if (from.device != Device::kNone || to.device != Device::kNone)
    return Fail(regs, error::kAccessDenied);
  if (from.drive != to.drive) return Fail(regs, error::kNotSameDevice);
  Drive* drive = nullptr;
  if (uint16_t err = CheckDrive(from.drive, true, critical::kAreaDirectory, drive))
    return Fail(regs, err);
  if (uint16_t err = DiskAccess(from.drive, true,
                                [&] { return drive->Rename(from.components, to.components); })) {
    Fail(regs, err);
  }
}

void Kernel::DuplicateHandle(Registers& regs) {
  uint8_t index = 0;
  if (!FileOfHandle(regs.bx, &index)) return Fail(regs, error::kInvalidHandle);
  Memory& memory = machine_.memory();
  uint16_t psp = data_.current_psp();
  for (uint16_t handle = 0; handle < kJobFiles; ++handle) {
    FarPtr slot{psp, static_cast<uint16_t>(kJftOffset + handle)};
    if (memory.Read8(slot) != kUnusedHandle) continue;
    memory.Write8(slot, index);
    ++files_[index].references;
    regs.ax = handle;
    return;
  }
  Fail(regs, error::kTooManyOpenFiles);
}

void Kernel::ForceDuplicateHandle(Registers& regs) {
  uint8_t index = 0;
  if (!FileOfHandle(regs.bx, &index) || regs.cx >= kJobFiles)
    return Fail(regs, error::kInvalidHandle);
  if (regs.cx == regs.bx) return;
  FarPtr slot{data_.current_psp(), static_cast<uint16_t>(kJftOffset + regs.cx)};
  // The target's own file is closed first, as DOS does; the source's entry holds a reference
  // of its own, so it survives even when both name the same file.
  ++files_[index].references;
  ReleaseFile(machine_.memory().Read8(slot));
  machine_.memory().Write8(slot, index);
}

void Kernel::FileStamp(Registers& regs) {
  if (regs.al() > 1) return Fail(regs, error::kInvalidFunction);
  uint8_t index = 0;
  OpenFile* file = FileOfHandle(regs.bx, &index);
  if (!file) return Fail(regs, error::kInvalidHandle);
  if (file->device != Device::kNone) {
    // Devices have no directory entry: the date and time are now's.
    Registers now;
    GetDate(now);
    uint16_t date = static_cast<uint16_t>((now.cx - 1980) << 9 | now.dh() << 5 | now.dl());
    GetTime(now);
    if (regs.al() == 0) {
      regs.cx = static_cast<uint16_t>(now.ch() << 11 | now.cl() << 5 | now.dh() / 2);
      regs.dx = date;
    }
    return;
  }
  if (regs.al() == 1) {
    if (uint16_t err = file->file->SetStamp(regs.cx, regs.dx)) return Fail(regs, err);
    file->stamp = FileTimeStamp{regs.cx, regs.dx};
    return;
  }
  uint16_t time = 0, date = 0;
  if (uint16_t err = file->file->GetStamp(time, date)) return Fail(regs, err);
  regs.cx = time;
  regs.dx = date;
}

}  // namespace pc::dos
