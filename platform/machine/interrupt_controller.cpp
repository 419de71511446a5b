#include "platform/machine/interrupt_controller.h"

namespace pc {

int InterruptController::NextToServe() const {
  uint8_t pending = requested_ & static_cast<uint8_t>(~mask_);
  for (int line = 0; line < 8; ++line) {
    if (in_service_ & (1u << line)) return -1;  // equal or higher priority is being served
    if (pending & (1u << line)) return line;
  }
  return -1;
}

void InterruptController::Acknowledge(int line) {
  requested_ &= static_cast<uint8_t>(~(1u << line));
  in_service_ |= static_cast<uint8_t>(1u << line);
}

void InterruptController::WriteCommand(uint8_t value) {
  if (value == 0x20) {  // non-specific EOI: ends the highest-priority request in service
    for (int line = 0; line < 8; ++line) {
      if (in_service_ & (1u << line)) {
        in_service_ &= static_cast<uint8_t>(~(1u << line));
        break;
      }
    }
  } else if ((value & 0xF8) == 0x60) {  // specific EOI for one line
    in_service_ &= static_cast<uint8_t>(~(1u << (value & 7)));
  } else if (value == 0x0B) {
    read_in_service_ = true;
  } else if (value == 0x0A) {
    read_in_service_ = false;
  }
}

}  // namespace pc
