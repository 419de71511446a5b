// Find first / find next (4Eh/4Fh). The search state lives in the reserved first 21 bytes of the
// find record in the DTA, as in DOS, so a program may keep several searches in several DTAs:
//   00h drive letter, 01h-0Bh the pattern as 11 directory-entry characters, 0Ch the attributes
//   searched for, 0Dh the index of the next directory entry, 0Fh the searched directory's number
//   in the kernel's table of searched directories.
// The result follows: attribute 15h, time 16h, date 18h, size 1Ah, name 1Eh (13 bytes, ASCIIZ).

#include <algorithm>

#include "platform/dos/dos_calls.h"
#include "platform/dos/kernel.h"
#include "platform/machine/machine.h"

namespace pc::dos {

namespace {
constexpr uint16_t kDrive = 0x00, kPattern = 0x01, kAttributes = 0x0C, kNextEntry = 0x0D,
                   kDirectory = 0x0F;
constexpr uint16_t kFoundAttribute = 0x15, kFoundTime = 0x16, kFoundDate = 0x18, kFoundSize = 0x1A,
                   kFoundName = 0x1E;
constexpr size_t kMaxSearchDirectories = 0xFFFF;
}  // namespace

void Kernel::FindFirst(Registers& regs) {
  Memory& memory = machine_.memory();
  ResolvedPath resolved;
  std::string path = memory.ReadString({regs.ds, regs.dx}, 128);
  if (uint16_t err = ResolvePath(path, resolved, true)) return Fail(regs, err);
  if (resolved.components.empty()) return Fail(regs, error::kPathNotFound);
  uint8_t attributes = static_cast<uint8_t>(regs.cx);
  // Host folders have no volume label.
  if (attributes == attribute::kVolume) return Fail(regs, error::kNoMoreFiles);
  Drive* drive = nullptr;
  if (uint16_t err = CheckDrive(resolved.drive, false, critical::kAreaDirectory, drive))
    return Fail(regs, err);

  std::string pattern = FcbName(resolved.components.back());
  resolved.components.pop_back();
  auto known = std::find(search_directories_.begin(), search_directories_.end(),
                         std::make_pair(resolved.drive, resolved.components));
  size_t id = static_cast<size_t>(known - search_directories_.begin());
  if (known == search_directories_.end()) {
    if (search_directories_.size() >= kMaxSearchDirectories) search_directories_.clear();
    id = search_directories_.size();
    search_directories_.emplace_back(resolved.drive, resolved.components);
  }

  FarPtr dta = data_.dta();
  memory.Fill(dta.Linear(), 0, 0x2B);
  memory.Write8(dta + kDrive, static_cast<uint8_t>(resolved.drive));
  memory.WriteBlock(dta + kPattern, pattern.data(), 11);
  memory.Write8(dta + kAttributes, attributes);
  memory.Write16(dta + kDirectory, static_cast<uint16_t>(id));
  if (uint16_t err = FindFrom(dta, 0))
    return Fail(regs, err == error::kFileNotFound ? error::kNoMoreFiles : err);
}

void Kernel::FindNext(Registers& regs) {
  FarPtr dta = data_.dta();
  uint16_t next = machine_.memory().Read16(dta + kNextEntry);
  if (uint16_t err = FindFrom(dta, next)) return Fail(regs, err);
}

uint16_t Kernel::FindFrom(FarPtr dta, uint16_t index) {
  Memory& memory = machine_.memory();
  uint16_t id = memory.Read16(dta + kDirectory);
  char letter = static_cast<char>(memory.Read8(dta + kDrive));
  if (id >= search_directories_.size() || search_directories_[id].first != letter)
    return error::kNoMoreFiles;
  const DrivePath directory = search_directories_[id].second;
  Drive* drive = nullptr;
  if (uint16_t err = CheckDrive(letter, false, critical::kAreaDirectory, drive)) return err;
  std::vector<DirectoryEntry> entries;
  if (uint16_t err = DiskAccess(letter, false, [&] { return drive->List(directory, entries); }))
    return err;

  std::string pattern(11, ' ');
  memory.ReadBlock(dta + kPattern, pattern.data(), 11);
  uint8_t wanted = memory.Read8(dta + kAttributes);
  constexpr uint8_t kOnlyWhenAsked =
      attribute::kHidden | attribute::kSystem | attribute::kDirectory;
  for (size_t i = index; i < entries.size(); ++i) {
    const DirectoryEntry& entry = entries[i];
    if (entry.attributes & kOnlyWhenAsked & ~wanted) continue;
    if (!MatchesFcbPattern(FcbName(entry.dos_name), pattern)) continue;
    memory.Write16(dta + kNextEntry, static_cast<uint16_t>(i + 1));
    memory.Write8(dta + kFoundAttribute, entry.attributes);
    memory.Write16(dta + kFoundTime, entry.time);
    memory.Write16(dta + kFoundDate, entry.date);
    memory.Write32(dta + kFoundSize, entry.size);
    memory.Fill((dta + kFoundName).Linear(), 0, 13);
    memory.WriteString(dta + kFoundName, entry.dos_name.substr(0, 12));
    return 0;
  }
  memory.Write16(dta + kNextEntry, static_cast<uint16_t>(std::min<size_t>(entries.size(), 0xFFFF)));
  return error::kNoMoreFiles;
}

}  // namespace pc::dos
