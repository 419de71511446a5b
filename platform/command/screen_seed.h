#pragma once
// Starts the child's terminal with what the PC shows, so that the shell's prompt appears below
// whatever the program that started the interpreter printed, at the cursor, as on a PC.

#include "platform/command/terminal_emulator.h"

namespace pc {
class Machine;
}

namespace pc::command {

// Draws the active text page (characters and colours) and the cursor position into the terminal.
void SeedFromScreen(Machine& machine, TerminalEmulator& terminal);

}  // namespace pc::command
