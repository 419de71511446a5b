#include "callzone/keyboard.h"

#include "platform/bios/bios_calls.h"

namespace callzone {

std::string PollKey(Session& session) {
  if (!pc::bios::PeekKey(session.machine)) return "";
  uint16_t word = pc::bios::ReadKey(session.machine);
  uint8_t character = word & 0xFF;
  uint8_t scan_code = word >> 8;
  if (character == 0 || character == 0xE0) return ExtendedKey(scan_code);
  return std::string(1, static_cast<char>(character));
}

std::string UpperCase(std::string key) {
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
  return key;
}

std::string GetKey(Session& session) {
  for (;;) {
    std::string key = PollKey(session);
    if (!key.empty()) return UpperCase(key);
  }
}

void DrainKeys(Session& session) {
  while (!PollKey(session).empty()) {
  }
}

}  // namespace callzone
