#include "kit/keyboard.h"

#include "platform/bios/bios_calls.h"
#include "platform/bios/bios_data_area.h"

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
  // Only what the BIOS buffer holds: asked when the buffer is empty, the keyboard service lets the
  // PC idle until the next key or tick, and a key typed by then is not type-ahead.
  const pc::Memory& memory = machine.memory();
  while (memory.Read16(pc::bda::At(pc::bda::kKeyBufferHead)) !=
         memory.Read16(pc::bda::At(pc::bda::kKeyBufferTail))) {
    if (!PollKey(machine)) return;
  }
}

uint8_t ReadCharacter(pc::ProgramMachine& machine) {
  Key key = ReadKey(machine);
  return key.is_character() ? key.character() : 0;
}

}  // namespace kit
