// Memory blocks as a real chain of memory control blocks in machine memory: 'M' blocks followed
// by one 'Z', each with its owner PSP (0 free, 8 DOS), its size in paragraphs and, for program
// blocks, the program's name at offset 8. Programs walk this chain themselves, so it is the only
// record of who owns what.

#include <algorithm>

#include "platform/dos/dos_calls.h"
#include "platform/dos/kernel.h"
#include "platform/knowledge/dos_layouts.h"
#include "platform/machine/machine.h"

namespace pc::dos {

namespace {
constexpr uint16_t kTypeOffset = mcb::kType, kOwnerOffset = mcb::kOwner, kSizeOffset = mcb::kSize,
                   kNameOffset = mcb::kName;
}  // namespace

Mcb Kernel::ReadMcb(uint16_t segment) const {
  const Memory& memory = machine_.memory();
  return {segment, memory.Read8(FarPtr{segment, kTypeOffset}),
          memory.Read16(FarPtr{segment, kOwnerOffset}),
          memory.Read16(FarPtr{segment, kSizeOffset})};
}

void Kernel::WriteMcb(const Mcb& mcb) {
  Memory& memory = machine_.memory();
  memory.Write8(FarPtr{mcb.segment, kTypeOffset}, mcb.type);
  memory.Write16(FarPtr{mcb.segment, kOwnerOffset}, mcb.owner);
  memory.Write16(FarPtr{mcb.segment, kSizeOffset}, mcb.size);
}

bool Kernel::WalkChain(const std::function<bool(const Mcb&)>& visit) const {
  uint32_t segment = kFirstMcb;
  while (segment < kMemoryTop) {
    Mcb mcb = ReadMcb(static_cast<uint16_t>(segment));
    if (mcb.type != 'M' && mcb.type != 'Z') return false;
    if (!visit(mcb)) return true;
    mcb = ReadMcb(static_cast<uint16_t>(segment));  // the visitor may have joined blocks
    if (mcb.type == 'Z') return true;
    segment += uint32_t{mcb.size} + 1;
  }
  return false;
}

namespace {
// Joins the free blocks that follow a free block into it, as DOS does when it looks for room.
void JoinFreeFollowers(Kernel& kernel, uint16_t segment) {
  Mcb mcb = kernel.ReadMcb(segment);
  while (mcb.type == 'M') {
    uint32_t next_segment = uint32_t{segment} + mcb.size + 1;
    if (next_segment >= Kernel::kMemoryTop) return;
    Mcb next = kernel.ReadMcb(static_cast<uint16_t>(next_segment));
    if ((next.type != 'M' && next.type != 'Z') || next.owner != 0) return;
    mcb.size = static_cast<uint16_t>(mcb.size + next.size + 1);
    mcb.type = next.type;
    kernel.WriteMcb(mcb);
  }
}

// Cuts a block to `paragraphs`, the rest becoming a free block after it.
void Split(Kernel& kernel, Mcb mcb, uint16_t paragraphs) {
  if (mcb.size <= paragraphs) return;
  Mcb rest{static_cast<uint16_t>(mcb.segment + 1 + paragraphs), mcb.type, 0,
           static_cast<uint16_t>(mcb.size - paragraphs - 1)};
  kernel.WriteMcb(rest);
  mcb.type = 'M';
  mcb.size = paragraphs;
  kernel.WriteMcb(mcb);
}
}  // namespace

uint16_t Kernel::AllocateBlock(uint16_t paragraphs, uint16_t owner, uint16_t& segment_or_largest) {
  uint16_t largest = 0;
  uint16_t found = 0;
  // The whole chain is walked, as DOS does, so that damage anywhere is reported.
  bool intact = WalkChain([&](const Mcb& mcb) {
    if (mcb.owner != 0 || found) return true;
    JoinFreeFollowers(*this, mcb.segment);
    Mcb joined = ReadMcb(mcb.segment);
    if (joined.size >= paragraphs) {
      found = joined.segment;
    } else {
      largest = std::max(largest, joined.size);
    }
    return true;
  });
  if (!intact) return error::kMemoryChainDamaged;
  if (!found) {
    segment_or_largest = largest;
    return error::kNotEnoughMemory;
  }
  Split(*this, ReadMcb(found), paragraphs);
  Mcb block = ReadMcb(found);
  block.owner = owner;
  WriteMcb(block);
  machine_.memory().Fill(FarPtr{found, kNameOffset}.Linear(), 0, 8);
  segment_or_largest = static_cast<uint16_t>(found + 1);
  return 0;
}

namespace {
// 0 when `segment` is a block of the chain; 7 when the chain is damaged anywhere, 9 otherwise.
uint16_t FindBlock(const Kernel& kernel, uint16_t segment) {
  bool found = false;
  bool intact = kernel.WalkChain([&](const Mcb& mcb) {
    found = found || mcb.segment + 1 == segment;
    return true;
  });
  if (!intact) return error::kMemoryChainDamaged;
  return found ? 0 : error::kInvalidBlock;
}
}  // namespace

uint16_t Kernel::FreeBlock(uint16_t segment) {
  if (uint16_t err = FindBlock(*this, segment)) return err;
  Mcb mcb = ReadMcb(static_cast<uint16_t>(segment - 1));
  mcb.owner = 0;
  WriteMcb(mcb);
  return 0;
}

uint16_t Kernel::ResizeBlock(uint16_t segment, uint16_t paragraphs, uint16_t& largest) {
  if (uint16_t err = FindBlock(*this, segment)) return err;
  Mcb mcb = ReadMcb(static_cast<uint16_t>(segment - 1));
  if (paragraphs > mcb.size) {
    // Growing takes in the free blocks that follow, when together they are large enough.
    uint32_t available = mcb.size;
    Mcb last = mcb;
    while (last.type == 'M') {
      uint32_t next_segment = uint32_t{last.segment} + last.size + 1;
      if (next_segment >= kMemoryTop) break;
      Mcb next = ReadMcb(static_cast<uint16_t>(next_segment));
      if ((next.type != 'M' && next.type != 'Z') || next.owner != 0) break;
      available += uint32_t{next.size} + 1;
      last = next;
    }
    if (available < paragraphs) {
      largest = static_cast<uint16_t>(std::min<uint32_t>(available, 0xFFFF));
      return error::kNotEnoughMemory;
    }
    mcb.size = static_cast<uint16_t>(available);
    mcb.type = last.type;
    WriteMcb(mcb);
  }
  Split(*this, mcb, paragraphs);
  Mcb after = ReadMcb(static_cast<uint16_t>(mcb.segment + 1 + paragraphs));
  if (mcb.size > paragraphs && after.owner == 0) JoinFreeFollowers(*this, after.segment);
  return 0;
}

void Kernel::FreeBlocksOf(uint16_t psp) {
  WalkChain([&](const Mcb& mcb) {
    if (mcb.owner == psp) {
      Mcb freed = mcb;
      freed.owner = 0;
      WriteMcb(freed);
    }
    return true;
  });
}

void Kernel::SetBlockName(uint16_t segment, std::string_view name) {
  char field[8] = {};
  std::copy_n(name.begin(), std::min<size_t>(name.size(), sizeof field), field);
  machine_.memory().WriteBlock(FarPtr{static_cast<uint16_t>(segment - 1), kNameOffset}, field,
                               sizeof field);
}

void Kernel::AllocateMemory(Registers& regs) {
  uint16_t result = 0;
  uint16_t err = AllocateBlock(regs.bx, data_.current_psp(), result);
  if (err) {
    Fail(regs, err);
    if (err == error::kNotEnoughMemory) regs.bx = result;
    return;
  }
  regs.ax = result;
}

void Kernel::FreeMemory(Registers& regs) {
  if (uint16_t err = FreeBlock(regs.es)) Fail(regs, err);
}

void Kernel::ResizeMemory(Registers& regs) {
  uint16_t largest = 0;
  uint16_t err = ResizeBlock(regs.es, regs.bx, largest);
  if (err) {
    Fail(regs, err);
    if (err == error::kNotEnoughMemory) regs.bx = largest;
  }
}

}  // namespace pc::dos
