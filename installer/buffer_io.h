#pragma once
// Reads and writes between an open file and a buffer in the PC's memory (DS:DX), one DOS call
// each, as a program with its buffer in a memory block of its own makes them. dos::Read and
// dos::Write go through the transfer buffer instead, in pieces.

#include <cstdint>

#include "platform/dos/dos_calls.h"

namespace installer {

// 3Fh: the value is the number of bytes read (0 at the end of the file).
pc::dos::Result<uint16_t> ReadIntoBuffer(pc::dos::ProcessContext& context, uint16_t handle,
                                         pc::FarPtr buffer, uint16_t count);
// 40h: the value is the number of bytes written (fewer than asked when the disk is full).
pc::dos::Result<uint16_t> WriteFromBuffer(pc::dos::ProcessContext& context, uint16_t handle,
                                          pc::FarPtr buffer, uint16_t count);

// A memory block taken from DOS; segment 0 when there is none.
struct MemoryBlock {
  uint16_t segment = 0;
  uint32_t bytes = 0;
  pc::FarPtr start() const { return {segment, 0}; }
};

// The largest free block, but at most `max_bytes` (rounded down to whole paragraphs). Empty when
// not even one paragraph is free.
std::optional<MemoryBlock> AllocateLargest(pc::dos::ProcessContext& context, uint32_t max_bytes);
// A block of `bytes`; empty when no free block is that large.
std::optional<MemoryBlock> AllocateBytes(pc::dos::ProcessContext& context, uint32_t bytes);
void FreeBlock(pc::dos::ProcessContext& context, const MemoryBlock& block);

}  // namespace installer
