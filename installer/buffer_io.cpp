/*
 * Moves data between open DOS files and blocks of the PC's own memory, and takes and returns those
 * blocks. Both transfer functions funnel into one register-level call, and AllocateLargest only
 * works out a size before handing over to AllocateBytes. A block stays taken until its caller
 * passes it to FreeBlock.
 */
#include "installer/buffer_io.h"

#include <algorithm>

namespace installer {

namespace {
constexpr uint32_t kParagraph = 16;

pc::dos::Result<uint16_t> Transfer(pc::dos::ProcessContext& context, uint8_t function,
                                   uint16_t handle, pc::FarPtr buffer, uint16_t count) {
  pc::Registers regs;
  regs.ax = static_cast<uint16_t>(function << 8);
  regs.bx = handle;
  regs.cx = count;
  regs.ds = buffer.segment;
  regs.dx = buffer.offset;
  pc::dos::Call(context, regs);
  // With carry set, AX holds DOS's error code instead of a byte count.
  if (regs.carry()) return {0, regs.ax};
  return {regs.ax, 0};
}
}  // namespace

pc::dos::Result<uint16_t> ReadIntoBuffer(pc::dos::ProcessContext& context, uint16_t handle,
                                         pc::FarPtr buffer, uint16_t count) {
  return Transfer(context, 0x3F, handle, buffer, count);
}

pc::dos::Result<uint16_t> WriteFromBuffer(pc::dos::ProcessContext& context, uint16_t handle,
                                          pc::FarPtr buffer, uint16_t count) {
  return Transfer(context, 0x40, handle, buffer, count);
}

std::optional<MemoryBlock> AllocateLargest(pc::dos::ProcessContext& context, uint32_t max_bytes) {
  // Asking for everything fails and tells the largest free block.
  auto probe = pc::dos::Allocate(context, 0xFFFF);
  uint32_t largest = probe.ok() ? 0xFFFF : probe.value;
  if (probe.ok()) pc::dos::Free(context, probe.value);
  // A `max_bytes` of 65520 gives at most 4095 paragraphs. The size passed on is a multiple of 16,
  // so AllocateBytes rounds nothing up.
  uint32_t paragraphs = std::min(largest, max_bytes / kParagraph);
  if (paragraphs == 0) return std::nullopt;
  return AllocateBytes(context, paragraphs * kParagraph);
}

std::optional<MemoryBlock> AllocateBytes(pc::dos::ProcessContext& context, uint32_t bytes) {
  // Rounds up: 20 bytes take 2 paragraphs, yet the block still records 20. Zero bytes take one
  // paragraph.
  uint32_t paragraphs = (bytes + kParagraph - 1) / kParagraph;
  if (paragraphs > 0xFFFF) return std::nullopt;
  auto block = pc::dos::Allocate(context, static_cast<uint16_t>(std::max<uint32_t>(paragraphs, 1)));
  if (!block.ok()) return std::nullopt;
  return MemoryBlock{block.value, bytes};
}

void FreeBlock(pc::dos::ProcessContext& context, const MemoryBlock& block) {
  if (block.segment) pc::dos::Free(context, block.segment);
}

}  // namespace installer
