#include "platform/dos/kernel_data.h"

#include <algorithm>
#include <cstring>

namespace pc::dos {

using namespace kernel_layout;

KernelData::KernelData(Memory& memory, bool with_critical_error_pattern) : memory_(memory) {
  memory_.Fill(At(0).Linear(), 0, kEnd);
  if (with_critical_error_pattern) {
    // CMP BYTE [critical error], 0 / JNZ +x / MOV SP, top of DOS's stack: the check DOS makes
    // before it switches to its own stack, and what resident programs search for.
    const uint8_t code[] = {0x80, 0x3E, kCriticalError & 0xFF, kCriticalError >> 8, 0x00, 0x75,
                            0x10, 0xBC, kStackTop & 0xFF,      kStackTop >> 8};
    memory_.WriteBlock(At(kCriticalErrorTest), code, sizeof code);
  }
  // A block device header: no next device, attribute word 0 (block device).
  memory_.Write32(At(kDiskDeviceHeader).Linear(), 0xFFFFFFFF);
  memory_.Write32(At(kCharDeviceHeader).Linear(), 0xFFFFFFFF);
  memory_.Write16(At(kCharDeviceHeader + 4).Linear(), 0x8000);
}

ExtendedErrorState KernelData::extended_error() const {
  ExtendedErrorState state;
  uint32_t at = At(kExtendedError).Linear();
  state.error = memory_.Read16(at);
  uint16_t bx = memory_.Read16(at + 2);
  state.error_class = bx >> 8;
  state.action = bx & 0xFF;
  state.locus = memory_.Read16(at + 4) >> 8;
  state.pointer = {memory_.Read16(at + 14), memory_.Read16(at + 10)};
  return state;
}

void KernelData::set_extended_error(const ExtendedErrorState& state) {
  uint32_t at = At(kExtendedError).Linear();
  memory_.Write16(at, state.error);
  memory_.Write16(at + 2, static_cast<uint16_t>(state.error_class << 8 | state.action));
  memory_.Write16(at + 4, static_cast<uint16_t>(state.locus << 8));
  memory_.Write16(at + 10, state.pointer.offset);
  memory_.Write16(at + 14, state.pointer.segment);
}

FarPtr KernelData::char_device_header(const char* name8) {
  char name[8];
  std::memset(name, ' ', sizeof name);
  // A device header's name is eight blank-padded bytes with no terminator.
  // NOLINTNEXTLINE(bugprone-not-null-terminated-result)
  std::memcpy(name, name8, std::min<size_t>(std::strlen(name8), sizeof name));
  memory_.WriteBlock(At(kCharDeviceHeader + 10), name, sizeof name);
  return At(kCharDeviceHeader);
}

}  // namespace pc::dos
