/*
 * Expands a run-length packed text picture into colour video memory, one plane at a time.
 * Attributes go to the odd bytes and characters to the even ones, so each pass steps over the
 * other's bytes. A second step can then copy the finished page to another adapter's segment.
 */
#include "shared/packed_screen.h"

#include <vector>

#include "platform/knowledge/video_memory.h"
#include "platform/machine/program_machine.h"

namespace shared {

namespace {

using pc::video::kColourSegment;
constexpr uint32_t kColourVideo = pc::video::kColourAddress;
constexpr uint32_t kPageBytes = 80 * 25 * 2;

// One plane: every value lands 2 bytes after the previous one, from `first` (0 for characters,
// 1 for attributes).
void UnpackPlane(pc::Memory& memory, const uint8_t* source, uint16_t length, uint32_t first) {
  uint32_t target = first;
  size_t remaining = length;
  auto put = [&](uint8_t value) {
    // The outer loop checks the page end only between packets, so a repeat that straddles it has
    // to be stopped here, value by value.
    if (target < kPageBytes) memory.Write8(kColourVideo + target, value);
    target += 2;
  };
  while (remaining > 0 && target < kPageBytes) {
    int8_t count = static_cast<int8_t>(*source++);
    --remaining;
    if (count < 0) {
      if (remaining == 0) break;
      uint8_t value = *source++;
      --remaining;
      // The count is negative here, so FFh (-1) writes the value twice and 80h (-128) writes it
      // 129 times.
      for (int i = 0; i < 1 - count; ++i) put(value);
    } else {
      for (int i = 0; i <= count && remaining > 0; ++i, --remaining) put(*source++);
    }
  }
}

}  // namespace

void ShowPackedScreen(pc::ProgramMachine& machine, const PackedScreen& screen) {
  UnpackPlane(machine.memory(), screen.attribute_stream, screen.attribute_length, 1);
  UnpackPlane(machine.memory(), screen.character_stream, screen.character_length, 0);
}

void CopyPictureTo(pc::ProgramMachine& machine, uint16_t shown_segment) {
  if (shown_segment == kColourSegment) return;
  std::vector<uint8_t> page(kPageBytes);
  machine.memory().ReadBlock(pc::FarPtr{kColourSegment, 0}, page.data(), page.size());
  machine.memory().WriteBlock(pc::FarPtr{shown_segment, 0}, page.data(), page.size());
}

}  // namespace shared
