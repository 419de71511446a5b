#include "platform/machine/memory.h"

#include <algorithm>

namespace pc {

namespace {
size_t Clip(uint32_t linear, size_t count) {
  if (linear >= Memory::kSize) return 0;
  return std::min<size_t>(count, Memory::kSize - linear);
}
}  // namespace

// An empty block may come with a null pointer (an empty vector's data()), which memcpy must never
// be given, not even for zero bytes.
void Memory::ReadBlock(uint32_t linear, void* into, size_t count) const {
  if (count == 0) return;
  size_t n = Clip(linear, count);
  std::memcpy(into, bytes_.data() + linear, n);
  std::memset(static_cast<uint8_t*>(into) + n, 0xFF, count - n);
}

void Memory::WriteBlock(uint32_t linear, const void* from, size_t count) {
  if (count == 0) return;
  std::memcpy(bytes_.data() + linear, from, Clip(linear, count));
}

void Memory::Fill(uint32_t linear, uint8_t value, size_t count) {
  std::memset(bytes_.data() + linear, value, Clip(linear, count));
}

std::string Memory::ReadString(FarPtr at, size_t max_length) const {
  std::string text;
  for (uint32_t linear = at.Linear(); text.size() < max_length; ++linear) {
    uint8_t byte = Read8(linear);
    if (byte == 0) break;
    text.push_back(static_cast<char>(byte));
  }
  return text;
}

void Memory::WriteString(FarPtr at, std::string_view text) {
  WriteBlock(at, text.data(), text.size());
  Write8(at.Linear() + static_cast<uint32_t>(text.size()), 0);
}

}  // namespace pc
