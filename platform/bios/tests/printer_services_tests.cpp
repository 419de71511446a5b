#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/bios/tests/bios_test_fixture.h"

namespace pc {
namespace {

constexpr uint8_t kReady = bios::kPrinterNotBusy | bios::kPrinterSelected;
constexpr uint8_t kErrorBits = bios::kPrinterTimeOut | bios::kPrinterIoError;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = ::testing::TempDir() + "bios_printer_XXXXXX";
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

using BiosPrinter = BiosTest;

TEST_F(BiosPrinter, CharactersReachTheSinkOfTheirPort) {
  for (char c : std::string("Hi\r\n")) {
    EXPECT_EQ(bios::PrintChar(machine, 0, static_cast<uint8_t>(c)), kReady);
  }
  EXPECT_EQ(lpt1->text(), "Hi\r\n");
  EXPECT_EQ(bios::PrinterStatus(machine, 0), kReady);
  EXPECT_EQ(bios::InitPrinter(machine, 0), kReady);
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

TEST_F(BiosPrinter, PortWithoutPrinterTimesOut) {
  for (int port : {1, 2, 7}) {
    EXPECT_EQ(bios::PrintChar(machine, port, 'x') & kErrorBits, kErrorBits) << port;
  }
  EXPECT_TRUE(lpt1->bytes().empty());
}

TEST_F(BiosPrinter, EquipmentWordCountsFittedPrinters) {
  EXPECT_EQ(bios::Equipment(machine) >> 14, 1);
  EXPECT_EQ(Bda16(bda::kPrinterPorts), 0x378);
  EXPECT_EQ(Bda16(bda::kPrinterPorts + 2), 0);
  EXPECT_EQ(bios::MemorySizeKb(machine), 640);
  EXPECT_EQ(bios::Equipment(machine) & 0xC1, 0x41) << "two diskette drives";
  machine.memory().Write16(bda::At(bda::kEquipment), 0x1234);
  EXPECT_EQ(bios::Equipment(machine), 0x1234) << "the service reads the data area";
}

TEST(FilePrinterSink, AppendsBytesToTheFile) {
  TempFolder folder;
  std::string path = folder.File("lpt1.txt");
  {
    std::ofstream existing(path);
    existing << "old ";
  }
  FilePrinterSink sink(path);
  EXPECT_TRUE(sink.Ready());
  for (char c : std::string("new")) EXPECT_TRUE(sink.Write(static_cast<uint8_t>(c)));
  EXPECT_EQ(ReadFile(path), "old new");
}

TEST(FilePrinterSink, UnwritablePlaceIsAFailedPrinter) {
  TempFolder folder;
  FilePrinterSink sink(folder.File("missing/lpt1.txt"));
  EXPECT_FALSE(sink.Ready());
  EXPECT_FALSE(sink.Write('x'));
  EXPECT_FALSE(sink.Ready());
  EXPECT_FALSE(sink.Initialize());
}

TEST(FilePrinterSink, StatusDoesNotCreateTheFile) {
  TempFolder folder;
  std::string path = folder.File("lpt1.txt");
  FilePrinterSink sink(path);
  EXPECT_TRUE(sink.Ready());
  struct stat info;
  EXPECT_NE(stat(path.c_str(), &info), 0);
}

TEST(PipePrinterSink, StreamsBytesToTheCommandAndEndsTheJobOnInitialise) {
  TempFolder folder;
  std::string path = folder.File("spooled.txt");
  PipePrinterSink sink("cat > '" + path + "'");
  for (char c : std::string("page\f")) EXPECT_TRUE(sink.Write(static_cast<uint8_t>(c)));
  EXPECT_TRUE(sink.Initialize());
  EXPECT_EQ(ReadFile(path), "page\f");
  EXPECT_TRUE(sink.Write('2')) << "the next byte starts a new job";
  EXPECT_TRUE(sink.Initialize());
  EXPECT_EQ(ReadFile(path), "2");
}

TEST(PipePrinterSink, QuietJobEndsAfterIdleTime) {
  TempFolder folder;
  std::string path = folder.File("spooled.txt");
  PipePrinterSink sink("cat > '" + path + "'");
  sink.Idle(1'000'000);
  EXPECT_TRUE(sink.Write('a'));
  sink.Idle(2'000'000);
  sink.Idle(1'000'000 + PipePrinterSink::kJobIdleMicros);
  EXPECT_EQ(ReadFile(path), "a");
}

TEST(PipePrinterSink, FailingCommandIsAFailedPrinterUntilInitialised) {
  PipePrinterSink sink("exit 3");
  sink.Write('x');
  EXPECT_FALSE(sink.Initialize()) << "the job failed";
  EXPECT_TRUE(sink.Ready()) << "the next job may try again";
}

TEST(PipePrinterSink, CommandThatStopsReadingFailsTheWrites) {
  PipePrinterSink sink("exit 0");
  bool all_written = true;
  // More than a pipe holds: once the command is gone the writes fail instead of killing the PC.
  for (int i = 0; i < 200'000 && all_written; ++i) all_written = sink.Write('x');
  EXPECT_FALSE(all_written);
  EXPECT_FALSE(sink.Ready());
}

class BiosPrinterToFailingPipe : public BiosTest {
 protected:
  BiosPrinterToFailingPipe() : BiosTest(Config()) {}
  static BiosConfig Config() {
    BiosConfig config;
    config.printers[0] = std::make_shared<PipePrinterSink>("exit 1");
    return config;
  }
};

TEST_F(BiosPrinterToFailingPipe, InitialiseReportsTheFailedJob) {
  bios::PrintChar(machine, 0, 'x');
  EXPECT_EQ(bios::InitPrinter(machine, 0) & bios::kPrinterPaperOut, bios::kPrinterPaperOut);
  EXPECT_EQ(bios::PrinterStatus(machine, 0), kReady);
}

}  // namespace
}  // namespace pc
