#pragma once
// The heap programs allocate their own data from (tables, buffers, caches: ordinary objects, not
// DOS memory blocks): how much of it a program may take in one piece. It is the PC's setting
// (`--heap`, 1 MiB by default), the "largest free block" a program sizes its buffers by.

#include <cstdint>

#include "platform/machine/program_machine.h"

namespace kit {

inline int64_t LargestFreeHeapBlock(const pc::ProgramMachine& machine) {
  return machine.heap_bytes();
}

}  // namespace kit
