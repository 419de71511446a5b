// int 17h: the printer service for LPT1-3 (DX = 0-2). Each fitted port has a sink; the status byte
// comes from the sink, so a print spooler that fails or a file that cannot be written looks like a
// printer that is off-line and out of paper.

#include "platform/bios/bios.h"
#include "platform/bios/bios_calls.h"

namespace pc {

namespace {
constexpr uint8_t kReady = bios::kPrinterNotBusy | bios::kPrinterSelected;
constexpr uint8_t kFailed = bios::kPrinterPaperOut | bios::kPrinterIoError;
}  // namespace

void Bios::PrinterService(Registers& regs) {
  machine_.Sti();
  PrinterSink* sink = regs.dx < 3 ? printer(regs.dx) : nullptr;
  if (sink == nullptr) {
    // No port fitted: a character sent there times out, and saying so keeps it from looking sent.
    regs.set_ah(bios::kPrinterTimeOut | bios::kPrinterIoError);
    return;
  }
  switch (regs.ah()) {
    case 0x00:  // print character
      regs.set_ah(sink->Write(regs.al()) ? kReady : kFailed | bios::kPrinterTimeOut);
      break;
    case 0x01:  // initialise printer
      regs.set_ah(sink->Initialize() ? kReady : kFailed);
      break;
    case 0x02:  // printer status
      regs.set_ah(sink->Ready() ? kReady : kFailed);
      break;
    default: break;
  }
}

}  // namespace pc
