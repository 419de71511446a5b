#pragma once
// Passes the PC mouse to the child while the child has asked for mouse reports: the driver's
// position and buttons (int 33h) are compared with what was last passed on, and the differences
// go to the terminal, which reports them in the encoding the child chose.

#include <cstdint>

#include "platform/command/terminal_emulator.h"

namespace pc {
class Machine;
}

namespace pc::command {

class MouseForwarder {
 public:
  // Asks the mouse driver and queues reports in the terminal's output. Without a driver the
  // state never changes, so nothing is sent.
  void Poll(Machine& machine, TerminalEmulator& terminal);

 private:
  int row_ = 0;
  int column_ = 0;
  uint8_t buttons_ = 0;
};

}  // namespace pc::command
