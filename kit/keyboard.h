#pragma once
// Reading the keyboard through the BIOS keyboard service (int 16h). Every wait polls with 01h, so
// the PC idles until the next tick or key instead of spinning, and hooks on int 16h see each call.

#include <cstdint>
#include <optional>

#include "kit/key.h"
#include "platform/machine/program_machine.h"

namespace kit {

// The next key, waiting for one.
Key ReadKey(pc::ProgramMachine& machine);
// A key if one is waiting (it is taken), else nothing.
std::optional<Key> PollKey(pc::ProgramMachine& machine);
// Is a key waiting? It stays waiting.
bool KeyWaiting(pc::ProgramMachine& machine);
// Takes every key already typed ahead, without waiting (a resident program drops what was typed
// while it worked).
void FlushKeys(pc::ProgramMachine& machine);
// The next key as one character, for prompts that want a letter: an extended key reads as 0.
uint8_t ReadCharacter(pc::ProgramMachine& machine);

}  // namespace kit
