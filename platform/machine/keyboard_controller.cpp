#include "platform/machine/keyboard_controller.h"

namespace pc {

namespace {
constexpr int kIrqLine = 1;
// Status bits of port 64h: the system flag and "command/data" as the controller sets them after
// its self-test, and bit 0 when a code waits in the output buffer.
constexpr uint8_t kStatusIdle = 0x1C;
constexpr uint8_t kOutputFull = 0x01;
}  // namespace

void KeyboardController::Feed(InterruptController& pic) {
  if (codes_.empty() || pic.IsRequested(kIrqLine) || pic.IsInService(kIrqLine) ||
      since_input_wait_ >= kTypeAheadScanCodes) {
    return;
  }
  latch_ = codes_.front();
  codes_.pop_front();
  ++since_input_wait_;
  pic.Request(kIrqLine);
}

uint8_t KeyboardController::ReadStatus(const InterruptController& pic) const {
  return pic.IsRequested(kIrqLine) ? kStatusIdle | kOutputFull : kStatusIdle;
}

}  // namespace pc
