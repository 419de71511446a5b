#pragma once
// The keyboard controller (an 8042) as the PC's code sees it. Scan codes the keyboard sent wait in
// the controller; the next one is latched into port 60h, raising IRQ 1, once the previous one has
// been served. Port 64h tells whether a code waits for the CPU.
//
// Type-ahead: the controller passes about eight keys to code that is busy and holds the rest until
// the code next waits for input. A paste reaches the PC far faster than any keyboard could send,
// and would otherwise overflow the BIOS's 15-key buffer; a hot key still reaches int 09h at once.

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/machine/interrupt_controller.h"

namespace pc {

class KeyboardController {
 public:
  // Scan codes passed on to busy code before the rest are held back.
  static constexpr int kTypeAheadScanCodes = 24;

  // A code from the keyboard.
  void Receive(uint8_t scan_code) { codes_.push_back(scan_code); }
  // At an instruction boundary: latches the next code and raises IRQ 1 when the previous one has
  // been served and type-ahead allows.
  void Feed(InterruptController& pic);
  // The running code waits for input: every waiting code may come through.
  void InputWaited() { since_input_wait_ = 0; }

  uint8_t ReadData() const { return latch_; }                // port 60h
  uint8_t ReadStatus(const InterruptController& pic) const;  // port 64h
  // Codes received but not yet latched.
  size_t pending() const { return codes_.size(); }

 private:
  std::deque<uint8_t> codes_;
  uint8_t latch_ = 0;
  int since_input_wait_ = 0;
};

}  // namespace pc
