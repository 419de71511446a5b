/*
 * Each wrapper packs its arguments into a fresh register set, raises one interrupt and unpacks the
 * answer from the registers the service leaves behind. Services that need only AX go through one
 * shared helper; the others fill the remaining registers themselves. Nothing is remembered here
 * between calls, so cursor, keys, ticks and mouse state belong to the services behind the vectors.
 */
#include "platform/bios/bios_calls.h"

namespace pc::bios {

namespace {
Registers Call(ProgramMachine& machine, uint8_t vector, uint16_t ax) {
  Registers regs;
  regs.ax = ax;
  machine.Int(vector, regs);
  return regs;
}
// Masking keeps an oversized or negative value from spilling into the other half: Pair(12, 40) is
// 0C28h, and Pair(0x05, 0x101) is 0501h.
uint16_t Pair(int high, int low) {
  return static_cast<uint16_t>(((high & 0xFF) << 8) | (low & 0xFF));
}
}  // namespace

uint16_t ReadKey(ProgramMachine& machine) { return Call(machine, 0x16, 0x0000).ax; }

std::optional<uint16_t> PeekKey(ProgramMachine& machine) {
  Registers regs = Call(machine, 0x16, 0x0100);
  // Emptiness is told by the zero flag and not by AX, because 0000h is a real key word: Ctrl-Break
  // stores it.
  if (regs.zero()) return std::nullopt;
  return regs.ax;
}

uint16_t ReadExtendedKey(ProgramMachine& machine) { return Call(machine, 0x16, 0x1000).ax; }

std::optional<uint16_t> PeekExtendedKey(ProgramMachine& machine) {
  Registers regs = Call(machine, 0x16, 0x1100);
  if (regs.zero()) return std::nullopt;
  return regs.ax;
}

uint8_t ShiftFlags(ProgramMachine& machine) { return Call(machine, 0x16, 0x0200).al(); }

// The key word travels in CX, and AL comes back 0 when it was stored.
bool StoreKey(ProgramMachine& machine, uint16_t key_word) {
  Registers regs;
  regs.ax = 0x0500;
  regs.cx = key_word;
  machine.Int(0x16, regs);
  return regs.al() == 0;
}

// The mode fills AL and leaves AH at 0, which is the set-mode function.
void SetVideoMode(ProgramMachine& machine, uint8_t mode) { Call(machine, 0x10, mode); }

VideoMode GetVideoMode(ProgramMachine& machine) {
  Registers regs = Call(machine, 0x10, 0x0F00);
  return {regs.al(), regs.ah(), regs.bh()};
}

void SetCursorShape(ProgramMachine& machine, uint8_t first_line, uint8_t last_line) {
  Registers regs;
  regs.ax = 0x0100;
  regs.cx = Pair(first_line, last_line);
  machine.Int(0x10, regs);
}

void SetCursor(ProgramMachine& machine, Point cell, int page) {
  Registers regs;
  regs.ax = 0x0200;
  regs.set_bh(static_cast<uint8_t>(page));
  regs.dx = Pair(cell.row, cell.column);
  machine.Int(0x10, regs);
}

CursorState GetCursor(ProgramMachine& machine, int page) {
  Registers regs;
  regs.ax = 0x0300;
  regs.set_bh(static_cast<uint8_t>(page));
  machine.Int(0x10, regs);
  return {{regs.dh(), regs.dl()}, regs.ch(), regs.cl()};
}

void SetActivePage(ProgramMachine& machine, int page) { Call(machine, 0x10, Pair(0x05, page)); }

// The attribute in BH colours the blanked lines. Only the low byte of the line count is passed, so
// 256 arrives as 0 and blanks the window.
void Scroll(ProgramMachine& machine, bool up, int lines, Point top_left, Point bottom_right,
            uint8_t attribute) {
  Registers regs;
  regs.ax = Pair(up ? 0x06 : 0x07, lines);
  regs.set_bh(attribute);
  regs.cx = Pair(top_left.row, top_left.column);
  regs.dx = Pair(bottom_right.row, bottom_right.column);
  machine.Int(0x10, regs);
}

// The cell read is the one under that page's cursor, so place it with SetCursor first.
Cell ReadCell(ProgramMachine& machine, int page) {
  Registers regs;
  regs.ax = 0x0800;
  regs.set_bh(static_cast<uint8_t>(page));
  machine.Int(0x10, regs);
  return {regs.al(), regs.ah()};
}

// Writes from the page's cursor onward and leaves the cursor where it was; a caller printing a run
// must move it between calls.
void WriteCell(ProgramMachine& machine, uint8_t character, uint8_t attribute, int count, int page) {
  Registers regs;
  regs.ax = Pair(0x09, character);
  regs.bx = Pair(page, attribute);
  regs.cx = static_cast<uint16_t>(count);
  machine.Int(0x10, regs);
}

void WriteCharacter(ProgramMachine& machine, uint8_t character, int count, int page) {
  Registers regs;
  regs.ax = Pair(0x0A, character);
  regs.set_bh(static_cast<uint8_t>(page));
  regs.cx = static_cast<uint16_t>(count);
  machine.Int(0x10, regs);
}

// Unlike the two writers above, this advances the cursor and acts on control characters such as
// carriage return and line feed.
void WriteTeletype(ProgramMachine& machine, uint8_t character) {
  Call(machine, 0x10, Pair(0x0E, character));
}

uint16_t Equipment(ProgramMachine& machine) { return Call(machine, 0x11, 0).ax; }
uint16_t MemorySizeKb(ProgramMachine& machine) { return Call(machine, 0x12, 0).ax; }

namespace {
uint8_t PrinterCall(ProgramMachine& machine, uint8_t function, int port, uint8_t character) {
  Registers regs;
  regs.ax = Pair(function, character);
  regs.dx = static_cast<uint16_t>(port);
  machine.Int(0x17, regs);
  return regs.ah();
}
}  // namespace

uint8_t PrintChar(ProgramMachine& machine, int port, uint8_t character) {
  return PrinterCall(machine, 0x00, port, character);
}
uint8_t InitPrinter(ProgramMachine& machine, int port) {
  return PrinterCall(machine, 0x01, port, 0);
}
uint8_t PrinterStatus(ProgramMachine& machine, int port) {
  return PrinterCall(machine, 0x02, port, 0);
}

TickReading ReadTicks(ProgramMachine& machine) {
  Registers regs = Call(machine, 0x1A, 0x0000);
  // CX is widened before the shift so that its top bit cannot overflow a signed int. CX = 0018h
  // with DX = 00B0h gives 1800B0h, one full day.
  return {(uint32_t{regs.cx} << 16) | regs.dx, regs.al() != 0};
}

// The midnight flag is consumed and dropped here; code that tracks the date needs ReadTicks.
uint32_t TickCount(ProgramMachine& machine) { return ReadTicks(machine).ticks; }

void SetTickCount(ProgramMachine& machine, uint32_t ticks) {
  Registers regs;
  regs.ax = 0x0100;
  regs.cx = static_cast<uint16_t>(ticks >> 16);
  regs.dx = static_cast<uint16_t>(ticks);
  machine.Int(0x1A, regs);
}

MouseInfo MouseReset(ProgramMachine& machine) {
  // Without a driver the vector is zero; calling through it would jump into the vector table.
  if (machine.GetVector(0x33) == FarPtr{}) return {false, 0};
  Registers regs = Call(machine, 0x33, 0x0000);
  // BX holds a button count only when AX reports a driver.
  return {regs.ax == 0xFFFF, regs.ax == 0xFFFF ? regs.bx : 0};
}

// From here down the vector is not checked, so call these only after MouseReset has reported a
// driver.
void ShowPointer(ProgramMachine& machine) { Call(machine, 0x33, 0x0001); }
void HidePointer(ProgramMachine& machine) { Call(machine, 0x33, 0x0002); }

MouseStatus MouseState(ProgramMachine& machine) {
  Registers regs = Call(machine, 0x33, 0x0003);
  return {static_cast<uint8_t>(regs.bx), regs.cx, regs.dx};
}

void SetMousePosition(ProgramMachine& machine, int x, int y) {
  Registers regs;
  regs.ax = 0x0004;
  regs.cx = static_cast<uint16_t>(x);
  regs.dx = static_cast<uint16_t>(y);
  machine.Int(0x33, regs);
}

// BX = 0 selects the software pointer. With masks 77FFh and 7700h, cell 0741h becomes 7041h: same
// letter, colours swapped.
void SetTextPointer(ProgramMachine& machine, uint16_t screen_mask, uint16_t cursor_mask) {
  Registers regs;
  regs.ax = 0x000A;
  regs.bx = 0;
  regs.cx = screen_mask;
  regs.dx = cursor_mask;
  machine.Int(0x33, regs);
}

void SetMouseHandler(ProgramMachine& machine, uint16_t event_mask, FarPtr handler) {
  Registers regs;
  regs.ax = 0x000C;
  regs.cx = event_mask;
  regs.es = handler.segment;
  regs.dx = handler.offset;
  machine.Int(0x33, regs);
}

// Passing the returned value to a later call restores the previous handler with its mask.
MouseHandler SwapMouseHandler(ProgramMachine& machine, MouseHandler replacement) {
  Registers regs;
  regs.ax = 0x0014;
  regs.cx = replacement.event_mask;
  regs.es = replacement.handler.segment;
  regs.dx = replacement.handler.offset;
  machine.Int(0x33, regs);
  return {regs.cx, {regs.es, regs.dx}};
}

}  // namespace pc::bios
