// int 17h: the printer service for LPT1-3 (DX = 0-2). Each fitted port has a sink; the status byte
// comes from the sink, so a print spooler that fails or a file that cannot be written looks like a
// printer that is off-line and out of paper, and a spooler that is slow to read like a busy one.

#include "platform/bios/bios.h"
#include "platform/bios/bios_calls.h"

namespace pc {

namespace {
constexpr uint8_t kReady = bios::kPrinterNotBusy | bios::kPrinterSelected;
constexpr uint8_t kBusy = bios::kPrinterSelected;
constexpr uint8_t kFailed = bios::kPrinterPaperOut | bios::kPrinterIoError;

uint8_t StatusByte(PrinterState state) {
  switch (state) {
    case PrinterState::kReady: return kReady;
    case PrinterState::kBusy: return kBusy;
    case PrinterState::kFailed: break;
  }
  return kFailed;
}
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
    case 0x00: {  // print character: one that was not taken timed out, as when the printer stays
                  // busy
      PrinterState state = sink->Write(regs.al());
      regs.set_ah(state == PrinterState::kReady ? kReady
                                                : StatusByte(state) | bios::kPrinterTimeOut);
      break;
    }
    case 0x01:  // initialise printer
      regs.set_ah(sink->Initialize() ? kReady : kFailed);
      break;
    case 0x02:  // printer status
      regs.set_ah(StatusByte(sink->State()));
      break;
    default: break;
  }
}

}  // namespace pc
