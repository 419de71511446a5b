#include "tools/screen_packing.h"

namespace shared::tools {

namespace {
constexpr size_t kMaxLiteral = 128;
constexpr size_t kMaxRepeat = 129;
constexpr size_t kShortestRepeat = 3;  // a run of two costs as much as a literal and may split one
}  // namespace

std::vector<uint8_t> PackPlane(std::span<const uint8_t> plane) {
  std::vector<uint8_t> stream;
  std::vector<uint8_t> literal;
  auto flush = [&] {
    if (literal.empty()) return;
    stream.push_back(static_cast<uint8_t>(literal.size() - 1));
    stream.insert(stream.end(), literal.begin(), literal.end());
    literal.clear();
  };
  for (size_t i = 0; i < plane.size();) {
    size_t run = 1;
    while (i + run < plane.size() && run < kMaxRepeat && plane[i + run] == plane[i]) ++run;
    if (run >= kShortestRepeat) {
      flush();
      stream.push_back(
          static_cast<uint8_t>(1 - static_cast<int>(run)));  // -(run - 1) as a signed byte
      stream.push_back(plane[i]);
      i += run;
    } else {
      literal.push_back(plane[i++]);
      if (literal.size() == kMaxLiteral) flush();
    }
  }
  flush();
  return stream;
}

}  // namespace shared::tools
