#pragma once
// The PC's I/O ports that this PC models, by the names its code uses for them: the machine serves
// them, the BIOS and the programs program them.

#include <cstdint>

namespace pc::port {

constexpr uint16_t kPicCommand = 0x20;  // 8259: end-of-interrupt, OCW3 (read IRR/ISR)
constexpr uint16_t kPicMask = 0x21;
constexpr uint8_t kEndOfInterrupt = 0x20;  // what kPicCommand takes to end the interrupt in service
constexpr uint16_t kTimerChannel2 = 0x42;  // 8253 channel 2: the speaker's tone
constexpr uint16_t kTimerControl = 0x43;
constexpr uint16_t kKeyboardData = 0x60;  // the scan code latched by the keyboard controller
constexpr uint16_t kSystemControl =
    0x61;  // speaker gate and data (bits 0-1), keyboard acknowledge (bit 7)
constexpr uint16_t kKeyboardStatus = 0x64;
constexpr uint16_t kColourStatusPort = 0x3DA;  // CGA status: retrace bits
constexpr uint16_t kMonoStatusPort = 0x3BA;

}  // namespace pc::port
