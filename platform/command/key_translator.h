#pragma once
// Keys typed on the PC, sent to the child as an xterm sends them: characters as UTF-8, F-keys,
// arrows, Home/End, PgUp/PgDn, Ins/Del as xterm sequences with their modifiers (and in
// application cursor mode when the child asked for it), Alt as an ESC prefix, Ctrl-C as 03h.

#include <cstdint>

#include "platform/command/terminal_emulator.h"

namespace pc::command {

// A key as DOS console input delivers it: a character, or 0 followed by the BIOS scan code of an
// extended key; with the shift flags (0040:0017) as they were when it was read.
struct TypedKey {
  uint8_t character = 0;
  uint8_t scan_code = 0;  // only for character 0
  uint8_t shift_flags = 0;
};

// Queues the key's bytes in the terminal's output (TakeOutput). Keys an xterm would not send
// anything for are dropped.
void SendKey(TerminalEmulator& terminal, TypedKey key);

}  // namespace pc::command
