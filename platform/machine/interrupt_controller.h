#pragma once
// The 8259 interrupt controller at ports 20h/21h (master only: IRQ0-7, vectors 08h-0Fh).
// IRQ0 has the highest priority. A request is served only when no request of equal or higher
// priority is in service; the handler ends it with end-of-interrupt (20h to port 20h).

#include <cstdint>

namespace pc {

class InterruptController {
 public:
  static constexpr uint16_t kCommandPort = 0x20;
  static constexpr uint16_t kMaskPort = 0x21;
  static constexpr uint8_t kVectorBase = 0x08;

  void Request(int line) { requested_ |= static_cast<uint8_t>(1u << line); }
  bool IsRequested(int line) const { return requested_ & (1u << line); }
  bool IsInService(int line) const { return in_service_ & (1u << line); }
  uint8_t in_service() const { return in_service_; }

  // The line the CPU would be interrupted by now, or -1.
  int NextToServe() const;
  // The CPU acknowledged `line`: it moves from requested to in service.
  void Acknowledge(int line);

  void WriteCommand(uint8_t value);
  uint8_t ReadCommand() const { return read_in_service_ ? in_service_ : requested_; }
  void WriteMask(uint8_t value) { mask_ = value; }
  uint8_t ReadMask() const { return mask_; }

 private:
  uint8_t requested_ = 0;
  uint8_t in_service_ = 0;
  uint8_t mask_ = 0;
  bool read_in_service_ = false;  // OCW3: 0Bh selects the in-service register, 0Ah the requests
};

}  // namespace pc
