#pragma once
// Typed wrappers around the BIOS services for the programs: registers in, the interrupt through its
// vector (so hooks see every call), registers out. Nothing here reaches the BIOS any other way.

#include <cstdint>
#include <optional>

#include "platform/knowledge/screen_point.h"
#include "platform/machine/display.h"
#include "platform/machine/program_machine.h"

namespace pc::bios {

// --- Keyboard (int 16h) --------------------------------------------------------------------------
// A key word: scan code in the high byte, character in the low byte (0 for an extended key).
uint16_t ReadKey(ProgramMachine& machine);                 // 00h: waits
std::optional<uint16_t> PeekKey(ProgramMachine& machine);  // 01h: the key stays waiting
uint16_t ReadExtendedKey(ProgramMachine& machine);  // 10h: grey keys keep E0h in the low byte
std::optional<uint16_t> PeekExtendedKey(ProgramMachine& machine);  // 11h
uint8_t ShiftFlags(ProgramMachine& machine);                       // 02h: byte 0040:0017
bool StoreKey(ProgramMachine& machine, uint16_t key_word);  // 05h: false when the buffer is full

// --- Video (int 10h) -----------------------------------------------------------------------------
// Cells are counted from 0, as the BIOS counts them: row 0, column 0 is the top left.
struct CursorState {
  Point cell{};
  uint8_t first_line = 0;  // cursor shape (the same for every page)
  uint8_t last_line = 0;
};
struct VideoMode {
  uint8_t mode = 3;
  int columns = 80;
  int page = 0;
};
void SetVideoMode(ProgramMachine& machine, uint8_t mode);  // bit 7 set keeps video memory
VideoMode GetVideoMode(ProgramMachine& machine);
void SetCursorShape(ProgramMachine& machine, uint8_t first_line, uint8_t last_line);
void SetCursor(ProgramMachine& machine, Point cell, int page = 0);
CursorState GetCursor(ProgramMachine& machine, int page = 0);
void SetActivePage(ProgramMachine& machine, int page);
// 06h (up) or 07h (down); lines 0 blanks the whole window. Both corners are inside it.
void Scroll(ProgramMachine& machine, bool up, int lines, Point top_left, Point bottom_right,
            uint8_t attribute);
Cell ReadCell(ProgramMachine& machine, int page = 0);  // 08h
void WriteCell(ProgramMachine& machine, uint8_t character, uint8_t attribute, int count = 1,
               int page = 0);  // 09h
void WriteCharacter(ProgramMachine& machine, uint8_t character, int count = 1,
                    int page = 0);                               // 0Ah
void WriteTeletype(ProgramMachine& machine, uint8_t character);  // 0Eh

// --- Equipment and memory (int 11h, 12h) ---------------------------------------------------------
uint16_t Equipment(ProgramMachine& machine);
uint16_t MemorySizeKb(ProgramMachine& machine);

// --- Printer (int 17h) ---------------------------------------------------------------------------
// Status bits as the printer service returns them in AH.
constexpr uint8_t kPrinterTimeOut = 0x01;
constexpr uint8_t kPrinterIoError = 0x08;
constexpr uint8_t kPrinterSelected = 0x10;
constexpr uint8_t kPrinterPaperOut = 0x20;
constexpr uint8_t kPrinterAcknowledge = 0x40;
constexpr uint8_t kPrinterNotBusy = 0x80;
// Port 0-2 = LPT1-3. Each returns the status byte.
uint8_t PrintChar(ProgramMachine& machine, int port, uint8_t character);
uint8_t InitPrinter(ProgramMachine& machine, int port);
uint8_t PrinterStatus(ProgramMachine& machine, int port);

// --- Time (int 1Ah) ------------------------------------------------------------------------------
struct TickReading {
  uint32_t ticks = 0;
  bool passed_midnight = false;  // reading clears the flag
};
TickReading ReadTicks(ProgramMachine& machine);              // 00h
uint32_t TickCount(ProgramMachine& machine);                 // 00h, ticks only
void SetTickCount(ProgramMachine& machine, uint32_t ticks);  // 01h

// --- Mouse (int 33h) -----------------------------------------------------------------------------
struct MouseInfo {
  bool installed = false;
  int buttons = 0;
};
struct MouseStatus {
  uint8_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  int x = 0;            // virtual pixels: column * 8
  int y = 0;            // row * 8
};
// Event mask bits for the event handler (the condition mask it receives in AX).
constexpr uint16_t kMouseMoved = 0x01;
constexpr uint16_t kMouseLeftPressed = 0x02;
constexpr uint16_t kMouseLeftReleased = 0x04;
constexpr uint16_t kMouseRightPressed = 0x08;
constexpr uint16_t kMouseRightReleased = 0x10;
constexpr uint16_t kMouseMiddlePressed = 0x20;
constexpr uint16_t kMouseMiddleReleased = 0x40;

MouseInfo MouseReset(
    ProgramMachine& machine);               // 00h: also hides the pointer and removes the handler
void ShowPointer(ProgramMachine& machine);  // 01h
void HidePointer(ProgramMachine& machine);  // 02h
MouseStatus MouseState(ProgramMachine& machine);               // 03h
void SetMousePosition(ProgramMachine& machine, int x, int y);  // 04h
// 0Ah software text pointer: the cell under the pointer becomes (cell AND screen) XOR cursor,
// character in the low byte and attribute in the high byte of each mask.
void SetTextPointer(ProgramMachine& machine, uint16_t screen_mask, uint16_t cursor_mask);
// 0Ch: the handler is called at interrupt time with AX = conditions, BX = buttons, CX/DX = x/y.
// A mask of 0 removes it.
void SetMouseHandler(ProgramMachine& machine, uint16_t event_mask, FarPtr handler);
struct MouseHandler {
  uint16_t event_mask = 0;
  FarPtr handler{};
};
MouseHandler SwapMouseHandler(ProgramMachine& machine, MouseHandler replacement);  // 14h

}  // namespace pc::bios
