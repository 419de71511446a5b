/*
 * Turns port writes into a pitch in hertz, reported through the callback only when it differs from
 * the last one.
 */
#include "platform/machine/speaker.h"

namespace pc {

void Speaker::WriteControl(uint8_t value) {
  if ((value >> 6) != 2) return;  // only channel 2 is wired to anything a program can hear
  low_byte_next_ = true;
  uint8_t mode = (value >> 1) & 7;
  square_wave_ = mode == 3 || mode == 7;
  Update();
}

void Speaker::WriteChannel2(uint8_t value) {
  if (low_byte_next_) {
    divisor_ = static_cast<uint16_t>((divisor_ & 0xFF00) | value);
  } else {
    // Update waits for the high byte, so reloading the divisor reports one change, not two.
    divisor_ = static_cast<uint16_t>((divisor_ & 0x00FF) | (value << 8));
    Update();
  }
  low_byte_next_ = !low_byte_next_;
}

uint8_t Speaker::ReadChannel2() { return static_cast<uint8_t>(divisor_); }

void Speaker::SetGate(uint8_t port61_bits) {
  gate_bits_ = port61_bits & 3;
  Update();
}

void Speaker::Update() {
  uint32_t pitch = 0;
  // A divisor of 0 counts as 65536, as on the real timer: 18 Hz. 1193 gives 1000.
  if (gate_bits_ == 3 && square_wave_) pitch = kTimerClock / (divisor_ ? divisor_ : 65536u);
  if (pitch == sounding_) return;
  sounding_ = pitch;
  if (on_change_) on_change_(pitch);
}

}  // namespace pc
