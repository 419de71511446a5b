// Packed screens: any pair of run-length streams unpacked into video memory, never reading past
// either stream; and any screen plane packed by the build-time packer and unpacked again gives
// the plane back. Input: two bytes, the attribute stream's length (little-endian), then the
// attribute stream and the character stream.

#include <cstdlib>
#include <vector>

#include "platform/frontend/headless/headless_front_end.h"
#include "platform/machine/machine.h"
#include "shared/packed_screen.h"
#include "tools/screen_packing.h"

namespace {
constexpr uint32_t kVideo = 0xB8000;
constexpr size_t kCells = 80 * 25;

pc::Machine& TheMachine() {
  static pc::HeadlessFrontEnd front_end;
  static pc::Machine machine(front_end);
  return machine;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 0x20000) return 0;
  pc::Machine& machine = TheMachine();
  const size_t stated = static_cast<size_t>(data[0] | data[1] << 8);
  const size_t attributes = std::min(stated, size - 2);
  // Streams of their own, exactly as long as they are said to be, so that a read past one is seen.
  std::vector<uint8_t> attribute_stream(data + 2, data + 2 + attributes);
  std::vector<uint8_t> character_stream(data + 2 + attributes, data + size);
  if (attribute_stream.size() > 0xFFFF || character_stream.size() > 0xFFFF) return 0;
  shared::ShowPackedScreen(machine,
                           {.attribute_length = static_cast<uint16_t>(attribute_stream.size()),
                            .character_length = static_cast<uint16_t>(character_stream.size()),
                            .attribute_stream = attribute_stream.data(),
                            .character_stream = character_stream.data()});

  // The character stream taken as a plane: packed, then unpacked, it is the same plane.
  std::vector<uint8_t> plane(
      character_stream.begin(),
      character_stream.begin() + static_cast<long>(std::min(kCells, character_stream.size())));
  const std::vector<uint8_t> packed = shared::tools::PackPlane(plane);
  std::vector<uint8_t> blank(1, 0);
  shared::ShowPackedScreen(machine, {.attribute_length = 0,
                                     .character_length = static_cast<uint16_t>(packed.size()),
                                     .attribute_stream = blank.data(),
                                     .character_stream = packed.data()});
  for (size_t cell = 0; cell < plane.size(); ++cell) {
    if (machine.memory().Read8(static_cast<uint32_t>(kVideo + cell * 2)) != plane[cell])
      std::abort();
  }
  return 0;
}
