#pragma once
// The kernel's data segment in machine memory. Resident programs of the time reach into it
// directly: InDOS through int 21h 34h, the critical-error byte by searching the InDOS segment for
// the code that tests it (80h 3Eh = CMP BYTE [flag], 0; BCh seven bytes further = MOV SP, top of
// DOS's stack), and the 128 bytes below that stack top, which they save around a pop-up. Everything
// else the kernel keeps per call (current PSP, DTA, break flag, extended error) lives here too, so
// that switching them through DOS calls is the only way they change.

#include <cstdint>

#include "platform/machine/far_ptr.h"
#include "platform/machine/memory.h"

namespace pc::dos {

namespace kernel_layout {
constexpr uint16_t kSegment = 0x0070;
// The code bytes that test the critical-error flag and switch to DOS's stack.
constexpr uint16_t kCriticalErrorTest = 0x0000;
constexpr uint16_t kCriticalError = 0x0020;    // byte, non-zero while int 24h runs
constexpr uint16_t kInDos = 0x0021;            // byte, calls in progress
constexpr uint16_t kCurrentPsp = 0x0022;       // word
constexpr uint16_t kDta = 0x0024;              // far pointer
constexpr uint16_t kBreakFlag = 0x0028;        // byte, Ctrl-C checking on every call (33h)
constexpr uint16_t kCurrentDrive = 0x0029;     // byte, 0 = A
constexpr uint16_t kReturnCode = 0x002A;       // byte, exit code of the last child
constexpr uint16_t kTerminationType = 0x002B;  // byte, how it ended (4Dh AH)
constexpr uint16_t kExtendedError = 0x0030;  // 11 words: AX, BX, CX, DX, SI, DI, DS, ES, 3 reserved
constexpr uint16_t kDiskDeviceHeader = 0x0050;  // 18 bytes, the header int 24h gets in BP:SI
constexpr uint16_t kCharDeviceHeader = 0x0070;  // 18 bytes, name at +0Ah filled per error
constexpr uint16_t kCode = 0x0100;              // entry points of int 20h-2Fh, 4 bytes apart
constexpr uint16_t kStackBottom = 0x0200;
constexpr uint16_t kStackTop = 0x0600;  // the 128 bytes below it are DOS's stack area
constexpr uint16_t kEnd = 0x0700;
}  // namespace kernel_layout

// Words of the extended error record.
struct ExtendedErrorState {
  uint16_t error = 0;
  uint8_t error_class = 0, action = 0, locus = 0;
  FarPtr pointer;  // ES:DI, where DOS has something to point at; otherwise null
};

class KernelData {
 public:
  KernelData(Memory& memory, bool with_critical_error_pattern);

  static constexpr FarPtr At(uint16_t offset) { return {kernel_layout::kSegment, offset}; }
  static constexpr FarPtr CodeAddress(uint8_t vector) {
    return At(static_cast<uint16_t>(kernel_layout::kCode + (vector - 0x20) * 4));
  }

  uint8_t in_dos() const { return memory_.Read8(At(kernel_layout::kInDos)); }
  void set_in_dos(uint8_t value) { memory_.Write8(At(kernel_layout::kInDos), value); }
  uint8_t critical_error() const { return memory_.Read8(At(kernel_layout::kCriticalError)); }
  void set_critical_error(uint8_t value) {
    memory_.Write8(At(kernel_layout::kCriticalError), value);
  }

  uint16_t current_psp() const { return memory_.Read16(At(kernel_layout::kCurrentPsp)); }
  void set_current_psp(uint16_t psp) { memory_.Write16(At(kernel_layout::kCurrentPsp), psp); }
  FarPtr dta() const { return memory_.ReadFar(At(kernel_layout::kDta)); }
  void set_dta(FarPtr dta) { memory_.WriteFar(At(kernel_layout::kDta), dta); }
  bool break_checking() const { return memory_.Read8(At(kernel_layout::kBreakFlag)) != 0; }
  void set_break_checking(bool on) { memory_.Write8(At(kernel_layout::kBreakFlag), on ? 1 : 0); }
  uint8_t current_drive() const { return memory_.Read8(At(kernel_layout::kCurrentDrive)); }
  void set_current_drive(uint8_t drive) { memory_.Write8(At(kernel_layout::kCurrentDrive), drive); }
  uint16_t return_code() const {
    return static_cast<uint16_t>(memory_.Read8(At(kernel_layout::kTerminationType)) << 8 |
                                 memory_.Read8(At(kernel_layout::kReturnCode)));
  }
  void set_return_code(uint8_t type, uint8_t code) {
    memory_.Write8(At(kernel_layout::kTerminationType), type);
    memory_.Write8(At(kernel_layout::kReturnCode), code);
  }

  ExtendedErrorState extended_error() const;
  void set_extended_error(const ExtendedErrorState& state);

  // The block-device and character-device headers int 24h is given.
  FarPtr disk_device_header() const { return At(kernel_layout::kDiskDeviceHeader); }
  FarPtr char_device_header(const char* name8);

 private:
  Memory& memory_;
};

}  // namespace pc::dos
