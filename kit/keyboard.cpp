#include "kit/keyboard.h"

#include "platform/bios/bios_calls.h"

namespace kit {

std::optional<Key> PollKey(pc::ProgramMachine& machine) {
  if (!pc::bios::PeekKey(machine)) return std::nullopt;
  return Key::FromWord(pc::bios::ReadKey(machine));
}

Key ReadKey(pc::ProgramMachine& machine) {
  for (;;) {
    if (std::optional<Key> key = PollKey(machine)) return *key;
  }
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
