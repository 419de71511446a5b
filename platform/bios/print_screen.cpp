// int 05h: print screen. The active page goes to LPT1 through int 17h, row by row; the status byte
// at 0050:0000 is 1 while it prints (resident programs wait for it to clear), 0 afterwards, FFh
// when the printer failed.

#include "platform/bios/bios.h"
#include "platform/bios/bios_calls.h"
#include "platform/bios/bios_data_area.h"

namespace pc {

namespace {
constexpr uint8_t kPrintScreenIdle = 0x00;
constexpr uint8_t kPrintScreenBusy = 0x01;
constexpr uint8_t kPrintScreenFailed = 0xFF;
}  // namespace

void Bios::PrintScreenService(Registers&) {
  machine_.Sti();
  Memory& memory = machine_.memory();
  if (memory.Read8(bda::kPrintScreenStatus) == kPrintScreenBusy) return;
  memory.Write8(bda::kPrintScreenStatus, kPrintScreenBusy);

  auto send = [&](uint8_t character) {
    Registers regs;
    regs.set_al(character);
    regs.dx = 0;
    machine_.Int(0x17, regs);
    return !(regs.ah() & (bios::kPrinterTimeOut | bios::kPrinterIoError));
  };
  uint8_t page = ReadBda8(bda::kActivePage) & 7;
  int rows = ReadBda8(bda::kRowsMinusOne) + 1;
  int columns = ReadBda16(bda::kColumns);
  bool ok = send('\r') && send('\n');
  for (int row = 0; ok && row < rows; ++row) {
    uint32_t at = CellAddress(page, static_cast<uint8_t>(row), 0);
    for (int column = 0; ok && column < columns; ++column, at += 2) {
      uint8_t character = memory.Read8(at);
      ok = send(character == 0 ? ' ' : character);
    }
    ok = ok && send('\r') && send('\n');
  }
  memory.Write8(bda::kPrintScreenStatus, ok ? kPrintScreenIdle : kPrintScreenFailed);
}

}  // namespace pc
