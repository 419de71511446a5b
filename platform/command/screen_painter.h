#pragma once
// Paints the child's terminal screen into the machine's video memory: the active page of the
// current text mode, cell by cell, and the hardware cursor through the BIOS.

#include <cstdint>

#include <vterm.h>

#include "platform/command/terminal_emulator.h"
#include "platform/machine/display.h"

namespace pc {
class Machine;
}

namespace pc::command {

// The attribute byte a cell gets. On a colour adapter bit 7 blinks while blinking is enabled;
// then a bright background cannot be shown and is drawn dark. Monochrome adapters know only
// normal, bright, underlined and reverse.
uint8_t AttributeFor(const VTermScreenCell& cell, const TerminalEmulator& terminal, bool monochrome,
                     bool blink_enabled);

// The cell the PC shows for a terminal cell.
Cell PcCellFor(const VTermScreenCell& cell, const TerminalEmulator& terminal, bool monochrome,
               bool blink_enabled);

// Writes every cell when the terminal changed, then puts the cursor where the terminal has it
// (and hides it when the child hid it) unless the BIOS already shows it so. Someone else may
// have drawn over the screen in between (a pop-up restores what it covered): painting only
// reads the terminal, so it is always safe to paint again.
void PaintScreen(Machine& machine, TerminalEmulator& terminal);

}  // namespace pc::command
