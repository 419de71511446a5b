#pragma once
// Timer channel 2 (ports 42h/43h) driving the speaker, gated by port 61h bits 0 and 1. The tone is
// 1,193,182 Hz divided by the channel's divisor while both bits are set and the channel runs a
// square wave.

#include <cstdint>
#include <functional>

namespace pc {

class Speaker {
 public:
  static constexpr uint32_t kTimerClock = 1193182;

  // Called with the new pitch (0 = silent) whenever what the speaker sounds changes.
  explicit Speaker(std::function<void(uint32_t)> on_change) : on_change_(std::move(on_change)) {}

  void WriteControl(uint8_t value);   // port 43h
  void WriteChannel2(uint8_t value);  // port 42h
  uint8_t ReadChannel2();
  void SetGate(uint8_t port61_bits);  // bits 0 (gate) and 1 (speaker data) of port 61h
  uint32_t pitch() const { return sounding_; }

 private:
  void Update();

  std::function<void(uint32_t)> on_change_;
  uint16_t divisor_ = 0;
  bool low_byte_next_ = true;
  bool square_wave_ = false;
  uint8_t gate_bits_ = 0;
  uint32_t sounding_ = 0;
};

}  // namespace pc
