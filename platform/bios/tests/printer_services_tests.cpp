/*
 * Sends characters through the BIOS printer services to an in-memory sink on the first port and
 * compares the returned status byte and what the sink kept. The sink is switched off line or busy
 * to provoke the error states, and ports without a printer are tried too. The last test reads the
 * equipment word and the port table in the data area.
 */
#include "platform/bios/tests/bios_test_fixture.h"

namespace pc {
namespace {

constexpr uint8_t kReady = bios::kPrinterNotBusy | bios::kPrinterSelected;
constexpr uint8_t kErrorBits = bios::kPrinterTimeOut | bios::kPrinterIoError;

using BiosPrinter = BiosTest;

TEST_F(BiosPrinter, CharactersReachTheSinkOfTheirPort) {
  for (char c : std::string("Hi\r\n")) {
    EXPECT_EQ(bios::PrintChar(machine, 0, static_cast<uint8_t>(c)), kReady);
  }
  EXPECT_EQ(lpt1->text(), "Hi\r\n");
  EXPECT_EQ(bios::PrinterStatus(machine, 0), kReady);
  EXPECT_EQ(bios::InitPrinter(machine, 0), kReady);
  // Printing and asking for status must not initialize the printer, so the count is exactly one.
  EXPECT_EQ(lpt1->initializations(), 1);
}

TEST_F(BiosPrinter, OffLineSinkReportsPaperOutAndKeepsNothing) {
  lpt1->set_off_line(true);
  uint8_t status = bios::PrintChar(machine, 0, 'x');
  EXPECT_EQ(status & kErrorBits, kErrorBits);
  EXPECT_EQ(status & bios::kPrinterPaperOut, bios::kPrinterPaperOut);
  EXPECT_EQ(status & bios::kPrinterSelected, 0);
  EXPECT_TRUE(lpt1->bytes().empty());
  EXPECT_EQ(bios::PrinterStatus(machine, 0) & bios::kPrinterPaperOut, bios::kPrinterPaperOut);
  lpt1->set_off_line(false);
  EXPECT_EQ(bios::PrinterStatus(machine, 0), kReady);
}

TEST_F(BiosPrinter, BusySinkTimesOutACharacterAndReportsBusy) {
  lpt1->set_busy(true);
  EXPECT_EQ(bios::PrintChar(machine, 0, 'x'), bios::kPrinterSelected | bios::kPrinterTimeOut)
      << "selected, busy, the character timed out";
  // A status query sends no character, so the time-out bit is absent; busy shows as the missing
  // not-busy bit.
  EXPECT_EQ(bios::PrinterStatus(machine, 0), bios::kPrinterSelected);
  EXPECT_TRUE(lpt1->bytes().empty());
  lpt1->set_busy(false);
  EXPECT_EQ(bios::PrintChar(machine, 0, 'x'), kReady);
  EXPECT_EQ(lpt1->text(), "x");
}

TEST_F(BiosPrinter, PortWithoutPrinterTimesOut) {
  for (int port : {1, 2, 7}) {
    EXPECT_EQ(bios::PrintChar(machine, port, 'x') & kErrorBits, kErrorBits) << port;
  }
  EXPECT_TRUE(lpt1->bytes().empty());
}

TEST_F(BiosPrinter, EquipmentWordCountsFittedPrinters) {
  // Bits 14 and 15 hold the number of printers.
  EXPECT_EQ(bios::Equipment(machine) >> 14, 1);
  EXPECT_EQ(Bda16(bda::kPrinterPorts), 0x378);
  EXPECT_EQ(Bda16(bda::kPrinterPorts + 2), 0);
  EXPECT_EQ(bios::MemorySizeKb(machine), 640);
  // Bit 0 says there are drives and bits 6-7 hold their number less one, so 41h means two.
  EXPECT_EQ(bios::Equipment(machine) & 0xC1, 0x41) << "two diskette drives";
  machine.memory().Write16(bda::At(bda::kEquipment), 0x1234);
  EXPECT_EQ(bios::Equipment(machine), 0x1234) << "the service reads the data area";
}

}  // namespace
}  // namespace pc
