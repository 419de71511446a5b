#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/bios/tests/bios_test_fixture.h"
#include "platform/host/printer_sinks.h"

namespace pc {
namespace {

constexpr uint8_t kReady = bios::kPrinterNotBusy | bios::kPrinterSelected;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = ::testing::TempDir() + "host_printer_XXXXXX";
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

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
