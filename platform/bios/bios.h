#pragma once
// The PC's BIOS: native service routines laid out in ROM at segment F000h and reached only through
// the interrupt vector table, so that a resident program can save, hook and chain every one of
// them. All state that the PC keeps in the BIOS data area lives there (bios_data_area.h); the few
// members here are things a real BIOS keeps in its own RAM (the mouse driver's) or host plumbing
// (printer sinks, the pending disk transfer).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/bios/printer_sink.h"
#include "platform/machine/machine.h"

namespace pc {

struct BiosConfig {
  // LPT1-3; a null entry is a port that is not fitted.
  std::array<std::shared_ptr<PrinterSink>, 3> printers;
  // Whether a mouse driver is loaded (int 33h). Without it the vector stays 0000:0000, so programs
  // (and bios::MouseReset) see no driver.
  bool mouse = true;
  // Virtual time every disk transfer takes; 0 = instant. With latency the disk call waits with
  // interrupts enabled, as a real controller does, so timer ticks and keys arrive meanwhile.
  uint64_t disk_latency_micros = 0;
  // Diskette drives reported in the equipment word (the issue disks are A: and B:).
  int floppy_drives = 2;
  // Asked for the int 16h functions this BIOS does not implement (see IsKeyboardFunction), with
  // the caller's registers to answer in; empty: such calls change nothing. A PC started inside
  // another PC's hosted shell passes them on to that PC, where resident programs answer them.
  std::function<void(Registers&)> other_keyboard_functions;
};

// Whether int 16h function `ah` is one this BIOS implements itself.
bool IsKeyboardFunction(uint8_t ah);

// Where each service's code sits in ROM. Vectors point here until a program hooks them.
namespace rom {
constexpr uint16_t kSegment = 0xF000;
constexpr FarPtr kDefaultIret{kSegment, 0xE000};
constexpr FarPtr kPrintScreen{kSegment, 0xE010};        // int 05h
constexpr FarPtr kTimerInterrupt{kSegment, 0xE020};     // int 08h
constexpr FarPtr kKeyboardInterrupt{kSegment, 0xE030};  // int 09h
constexpr FarPtr kVideo{kSegment, 0xE040};              // int 10h
constexpr FarPtr kEquipment{kSegment, 0xE050};          // int 11h
constexpr FarPtr kMemorySize{kSegment, 0xE060};         // int 12h
constexpr FarPtr kDisk{kSegment, 0xE070};               // int 13h
constexpr FarPtr kKeyboard{kSegment, 0xE080};           // int 16h
constexpr FarPtr kPrinter{kSegment, 0xE090};            // int 17h
constexpr FarPtr kTime{kSegment, 0xE0A0};               // int 1Ah
constexpr FarPtr kMouse{kSegment, 0xE0B0};              // int 33h
constexpr FarPtr kMouseInterrupt{kSegment, 0xE0C0};     // IRQ 4 (int 0Ch)
// Hardware interrupts nobody serves end here: F000:E100 + 10h * line, end-of-interrupt only.
constexpr FarPtr kDefaultIrq{kSegment, 0xE100};
}  // namespace rom

// What one disk transfer of the DOS kernel did (see DiskRequest).
struct DiskOutcome {
  uint16_t error = 0;         // the DOS error code of the drive operation, 0 for success
  bool media_failed = false;  // the disk itself failed: int 13h reports it (carry, AH status)
};

// One transfer the DOS kernel makes through int 13h.
struct DiskRequest {
  uint8_t drive = 0;  // BIOS drive number: 00h A:, 01h B:, 80h C:, 81h D:, ...
  bool write = false;
  std::function<DiskOutcome()> transfer;
};

class Bios {
 public:
  // Lays out the ROM, points every vector at it, fills the BIOS data area and sets the video mode
  // (3 on a colour adapter, 7 on a monochrome one) through int 10h.
  Bios(Machine& machine, BiosConfig config = {});
  // Removes the ROM's code; vectors that still point at it fault if used afterwards.
  ~Bios();
  Bios(const Bios&) = delete;
  Bios& operator=(const Bios&) = delete;

  // The DOS kernel's disk transfers: issues int 13h (AH = 02h read, 03h write, DL = drive) through
  // the vector, so that a hook on 13h sees the transfer in progress; the BIOS's own handler runs
  // the request's transfer (after the configured latency). A media failure comes back from int
  // 13h as carry and status (04h read, 03h write). The value is the transfer's DOS error code;
  // nullopt when it never ran (a hook ended the call without reaching the BIOS).
  std::optional<uint16_t> DiskTransfer(const DiskRequest& request);

  PrinterSink* printer(int port) const {
    return port >= 0 && port < 3 ? config_.printers[port].get() : nullptr;
  }

  // int 13h status codes (AH and 0040:0041).
  static constexpr uint8_t kDiskOk = 0x00;
  static constexpr uint8_t kDiskBadCommand = 0x01;
  static constexpr uint8_t kDiskWriteProtected = 0x03;
  static constexpr uint8_t kDiskSectorNotFound = 0x04;
  static constexpr uint8_t kDiskTimeOut = 0x80;

 private:
  struct MouseDriver {
    bool pointer_drawn = false;
    int hide_count = 1;         // 0 = visible; reset hides the pointer
    int column = 40, row = 12;  // text cell under the pointer
    uint8_t buttons = 0;
    uint16_t screen_mask = 0x77FF, cursor_mask = 0x7700;
    uint16_t event_mask = 0;
    FarPtr event_handler{};
    int min_x = 0, max_x = 639, min_y = 0, max_y = 199;
    uint32_t drawn_at = 0;  // linear address of the cell the pointer is drawn in
    uint16_t saved_cell = 0, drawn_cell = 0;
    std::array<uint16_t, 3> presses{}, releases{};
    std::array<uint16_t, 3> press_x{}, press_y{}, release_x{}, release_y{};
  };

  void Install(uint8_t vector, FarPtr at, void (Bios::*service)(Registers&));
  void InstallDefaultIrq(int line);
  void InitDataArea();

  // One routine per interrupt, each in its own file.
  void PrintScreenService(Registers& regs);  // print_screen.cpp
  void TimerInterrupt(Registers& regs);      // timer_services.cpp
  void TimeService(Registers& regs);         // timer_services.cpp
  // The timer's own work for `ticks` ticks (timer_services.cpp): the count, the midnight flag, the
  // printers' idle calls. The machine calls it straight when OnlyCounting.
  void CountTicks(uint64_t ticks);
  // Nothing hooks int 08h or 1Ch and no printer needs time passing.
  bool OnlyCounting() const;
  void KeyboardInterrupt(Registers& regs);  // keyboard_handler.cpp
  void VideoService(Registers& regs);       // video_services.cpp
  void EquipmentService(Registers& regs);   // equipment_services.cpp
  void MemorySizeService(Registers& regs);  // equipment_services.cpp
  void DiskService(Registers& regs);        // disk_services.cpp
  void KeyboardService(Registers& regs);    // keyboard_services.cpp
  void PrinterService(Registers& regs);     // printer_services.cpp
  void MouseService(Registers& regs);       // mouse_driver.cpp
  void MouseInterrupt(Registers& regs);     // mouse_driver.cpp

  // Keyboard buffer (keyboard_services.cpp).
  bool StoreKey(uint16_t key_word);
  bool KeyWaiting() const;
  uint16_t PeekBufferedKey() const;
  uint16_t TakeBufferedKey();
  void FlushKeyBuffer();
  // Skips keys that the original functions 00h/01h do not know; true when one is left.
  bool SkipExtendedOnlyKeys();

  // Keyboard handler steps (keyboard_handler.cpp).
  void TranslateScanCode(uint8_t code);
  void ToggleLock(uint8_t code, bool make);

  // Video (video_services.cpp).
  void SetMode(uint8_t mode, bool clear);
  void SetCursorPosition(uint8_t page, uint8_t row, uint8_t column);
  void UpdateHardwareCursor();
  void ScrollWindow(bool up, uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
                    uint8_t bottom, uint8_t right);
  void Teletype(uint8_t character);
  uint32_t CellAddress(uint8_t page, uint8_t row, uint8_t column) const;
  void WriteCrtc(uint8_t index, uint8_t value);

  // Speaker (bios.cpp): a tone through timer channel 2 held for `micros` of machine time.
  void Beep(uint16_t divisor, uint64_t micros);

  // Mouse pointer (mouse_driver.cpp).
  void ResetMouse();
  void DrawPointer();
  void ErasePointer();

  uint8_t ReadBda8(uint16_t offset) const;
  uint16_t ReadBda16(uint16_t offset) const;
  void WriteBda8(uint16_t offset, uint8_t value);
  void WriteBda16(uint16_t offset, uint16_t value);

  Machine& machine_;
  BiosConfig config_;
  std::vector<FarPtr> installed_;
  MouseDriver mouse_;
  // The user has moved the mouse or pressed one of its buttons since the PC started. Until then
  // the pointer is not drawn, so that it hides nothing of a screen read with the keyboard alone.
  bool mouse_used_ = false;
  const DiskRequest* pending_transfer_ = nullptr;
  std::optional<DiskOutcome> transfer_outcome_;
  uint64_t ticks_since_printer_idle_ = 0;
  // Work the keyboard handler does after its end-of-interrupt, as the PC's does.
  bool beep_after_eoi_ = false;
  bool print_screen_after_eoi_ = false;
};

}  // namespace pc
