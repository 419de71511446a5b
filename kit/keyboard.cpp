#include "kit/keyboard.h"

#include "platform/bios/bios_calls.h"

namespace kit {

uint16_t ReadKeyWord(pc::ProgramMachine& machine) {
  while (!pc::bios::PeekKey(machine)) {
  }
  return pc::bios::ReadKey(machine);
}

Key ReadKey(pc::ProgramMachine& machine) { return Key::FromWord(ReadKeyWord(machine)); }

std::optional<Key> PollKey(pc::ProgramMachine& machine) {
  if (!pc::bios::PeekKey(machine)) return std::nullopt;
  return Key::FromWord(pc::bios::ReadKey(machine));
}

bool KeyWaiting(pc::ProgramMachine& machine) { return pc::bios::PeekKey(machine).has_value(); }

void FlushKeys(pc::ProgramMachine& machine) {
  while (PollKey(machine)) {
  }
}

uint8_t ReadCharacter(pc::ProgramMachine& machine) {
  Key key = ReadKey(machine);
  return key.is_character() ? key.character() : 0;
}

}  // namespace kit
