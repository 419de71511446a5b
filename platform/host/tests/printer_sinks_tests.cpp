#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/bios/tests/bios_test_fixture.h"
#include "platform/host/printer_sinks.h"
#include "tests/support/temp_folder.h"

namespace pc {
namespace {

constexpr uint8_t kReady = bios::kPrinterNotBusy | bios::kPrinterSelected;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

using lumenary::testing::TempFolder;

// Commands run on their own; a test asks again until what it waits for has happened (or gives
// up after 30 seconds, which fails it: time enough for a command on a loaded machine).
bool Eventually(const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Every job's command has ended and been waited for.
bool Settled(PipePrinterSink& sink) {
  return Eventually([&] {
    sink.State();
    return sink.running_jobs() == 0;
  });
}

TEST(FilePrinterSink, AppendsBytesToTheFile) {
  TempFolder folder("host_printer");
  std::string path = (folder / "lpt1.txt").string();
  {
    std::ofstream existing(path);
    existing << "old ";
  }
  FilePrinterSink sink(path);
  EXPECT_EQ(sink.State(), PrinterState::kReady);
  for (char c : std::string("new"))
    EXPECT_EQ(sink.Write(static_cast<uint8_t>(c)), PrinterState::kReady);
  EXPECT_EQ(ReadFile(path), "old new");
}

TEST(FilePrinterSink, UnwritablePlaceIsAFailedPrinter) {
  TempFolder folder("host_printer");
  FilePrinterSink sink((folder / "missing/lpt1.txt").string());
  EXPECT_EQ(sink.State(), PrinterState::kFailed);
  EXPECT_EQ(sink.Write('x'), PrinterState::kFailed);
  EXPECT_EQ(sink.State(), PrinterState::kFailed);
  EXPECT_FALSE(sink.Initialize());
}

TEST(FilePrinterSink, StatusDoesNotCreateTheFile) {
  TempFolder folder("host_printer");
  std::string path = (folder / "lpt1.txt").string();
  FilePrinterSink sink(path);
  EXPECT_EQ(sink.State(), PrinterState::kReady);
  struct stat info;
  EXPECT_NE(stat(path.c_str(), &info), 0);
}

// A named pipe as the printer file: opening it must not wait for a reader, and a full one is busy.
TEST(FilePrinterSink, ANamedPipeNeverMakesThePrinterWait) {
  TempFolder folder("host_printer");
  std::string path = (folder / "lpt1.fifo").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  {
    FilePrinterSink unread(path);
    EXPECT_EQ(unread.Write('x'), PrinterState::kFailed) << "nobody reads it: off-line";
  }
  int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  FilePrinterSink sink(path);
  PrinterState state = PrinterState::kReady;
  for (int i = 0; i < 1'000'000 && state == PrinterState::kReady; ++i) state = sink.Write('x');
  EXPECT_EQ(state, PrinterState::kBusy) << "the reader does not read";
  ::close(reader);
}

// A reader of the named pipe leaves in the middle of a job and another one comes: the bytes lost
// in between fail the job, and nothing more is printed until the initialisation reports it.
TEST(FilePrinterSink, AFailedWriteFailsTheJobUntilTheInitialisationReportsIt) {
  TempFolder folder("host_printer");
  std::string path = (folder / "lpt1.fifo").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  FilePrinterSink sink(path);
  EXPECT_EQ(sink.Write('a'), PrinterState::kReady);
  ::close(reader);
  EXPECT_EQ(sink.Write('b'), PrinterState::kFailed)
      << "nobody reads it any more, and the PC goes on";
  reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(sink.State(), PrinterState::kFailed);
  EXPECT_EQ(sink.Write('c'), PrinterState::kFailed);
  EXPECT_FALSE(sink.Initialize()) << "the job lost a byte";
  EXPECT_EQ(sink.Write('d'), PrinterState::kReady) << "the next job tries again";
  char taken[4] = {};
  EXPECT_EQ(std::string(taken, static_cast<size_t>(
                                   std::max<ssize_t>(0, ::read(reader, taken, sizeof taken)))),
            "ad")
      << "what the pipe held, then the next job";
  ::close(reader);
}

TEST(PipePrinterSink, StreamsBytesToTheCommandAndEndsTheJobOnInitialise) {
  TempFolder folder("host_printer");
  std::string path = (folder / "spooled.txt").string();
  PipePrinterSink sink("cat > '" + path + "'");
  for (char c : std::string("page\f"))
    EXPECT_EQ(sink.Write(static_cast<uint8_t>(c)), PrinterState::kReady);
  EXPECT_TRUE(sink.Initialize());
  ASSERT_TRUE(Settled(sink));
  EXPECT_EQ(ReadFile(path), "page\f");
  EXPECT_EQ(sink.Write('2'), PrinterState::kReady) << "the next byte starts a new job";
  EXPECT_TRUE(sink.Initialize());
  ASSERT_TRUE(Settled(sink));
  EXPECT_EQ(ReadFile(path), "2");
  EXPECT_TRUE(sink.Initialize()) << "both jobs went well";
}

TEST(PipePrinterSink, QuietJobEndsAfterIdleTime) {
  TempFolder folder("host_printer");
  std::string path = (folder / "spooled.txt").string();
  PipePrinterSink sink("cat > '" + path + "'");
  sink.Idle(1'000'000);
  EXPECT_EQ(sink.Write('a'), PrinterState::kReady);
  sink.Idle(2'000'000);
  EXPECT_EQ(sink.running_jobs(), 1u) << "not quiet long enough";
  sink.Idle(1'000'000 + PipePrinterSink::kJobIdleMicros);
  ASSERT_TRUE(Settled(sink));
  EXPECT_EQ(ReadFile(path), "a");
}

TEST(PipePrinterSink, FailingCommandIsAFailedPrinterUntilInitialised) {
  PipePrinterSink sink("exit 3");
  sink.Write('x');
  ASSERT_TRUE(Settled(sink));
  EXPECT_EQ(sink.State(), PrinterState::kFailed);
  EXPECT_FALSE(sink.Initialize()) << "the job failed";
  EXPECT_EQ(sink.State(), PrinterState::kReady) << "the next job may try again";
}

TEST(PipePrinterSink, CommandThatStopsReadingFailsTheWrites) {
  PipePrinterSink sink("exit 0");
  // More than a pipe holds: once the command is gone the writes fail instead of killing the PC.
  EXPECT_TRUE(Eventually([&] {
    PrinterState state = PrinterState::kReady;
    for (int i = 0; i < 1000 && state == PrinterState::kReady; ++i) state = sink.Write('x');
    return state == PrinterState::kFailed;
  }));
  EXPECT_EQ(sink.State(), PrinterState::kFailed);
}

// A command that ends well without reading its input: the bytes sat in the pipe and are lost,
// whether it ends while the job is open or after the job's input was closed.
TEST(PipePrinterSink, ACommandThatEndsBeforeTakingTheBytesFailsTheJob) {
  for (bool ended_by_initialise : {false, true}) {
    SCOPED_TRACE(ended_by_initialise ? "input closed first" : "input open");
    TempFolder folder("host_printer");
    const std::string go = (folder / "go").string();
    PipePrinterSink sink("while [ ! -e '" + go + "' ]; do sleep 0.01; done; exit 0");
    for (char c : std::string("page"))
      EXPECT_EQ(sink.Write(static_cast<uint8_t>(c)), PrinterState::kReady);
    if (ended_by_initialise) sink.Initialize();
    std::ofstream{go};
    ASSERT_TRUE(Settled(sink));
    EXPECT_EQ(sink.State(), PrinterState::kFailed);
    EXPECT_FALSE(sink.Initialize());
  }
}

// A command that never reads (a stalled spooler): the sink holds what the pipe cannot, then the
// port is busy; nothing waits for the command.
TEST(PipePrinterSink, ACommandThatDoesNotReadMakesThePortBusy) {
  PipePrinterSink sink("sleep 30");
  size_t taken = 0;
  PrinterState state = PrinterState::kReady;
  for (; taken < 10'000'000 && state == PrinterState::kReady; ++taken) state = sink.Write('x');
  EXPECT_EQ(state, PrinterState::kBusy);
  EXPECT_GE(taken, PipePrinterSink::kHeldBytes);
  EXPECT_EQ(sink.State(), PrinterState::kBusy);
  EXPECT_TRUE(sink.Initialize()) << "nothing failed: the job ends once the command has read";
  EXPECT_EQ(sink.running_jobs(), 1u);
}

// A slow reader gets every byte in order, the port being busy meanwhile. The command starts
// reading only once the port has been busy (it waits for a file made then), however long filling
// the pipe and the hold takes on a loaded machine.
TEST(PipePrinterSink, ASlowCommandGetsEverythingInTime) {
  TempFolder folder("host_printer");
  std::string path = (folder / "spooled.txt").string();
  std::string go = (folder / "go").string();
  PipePrinterSink sink("while [ ! -e '" + go + "' ]; do sleep 0.01; done; cat > '" + path + "'");
  std::string text;
  for (int i = 0; text.size() < 300'000; ++i) text += std::to_string(i) + "\n";
  size_t sent = 0;
  bool was_busy = false;
  ASSERT_TRUE(Eventually([&] {
    while (sent < text.size()) {
      PrinterState state = sink.Write(static_cast<uint8_t>(text[sent]));
      if (state != PrinterState::kReady) {
        if (state == PrinterState::kBusy && !was_busy) std::ofstream{go};
        was_busy = was_busy || state == PrinterState::kBusy;
        return false;
      }
      ++sent;
    }
    return true;
  }));
  EXPECT_TRUE(was_busy);
  EXPECT_TRUE(sink.Initialize());
  ASSERT_TRUE(Settled(sink));
  EXPECT_EQ(ReadFile(path), text);
}

// At the end a command that does not finish is stopped and waited for: none is left behind.
TEST(PipePrinterSink, AtTheEndACommandThatDoesNotFinishIsStopped) {
  TempFolder folder("host_printer");
  std::string pid_file = (folder / "pid").string();
  pid_t pid = 0;
  {
    PipePrinterSink sink("echo $$ > '" + pid_file + "'; exec sleep 30");
    EXPECT_EQ(sink.Write('x'), PrinterState::kReady);
    ASSERT_TRUE(Eventually([&] { return std::ifstream(pid_file) >> pid && pid > 0; }));
    EXPECT_EQ(::kill(pid, 0), 0) << "running";
  }
  EXPECT_NE(::kill(pid, 0), 0) << "stopped and waited for (a zombie would still be there)";
  EXPECT_EQ(errno, ESRCH);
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
  // The command's end is seen once it has happened.
  ASSERT_TRUE(
      Eventually([&] { return (bios::PrinterStatus(machine, 0) & bios::kPrinterPaperOut) != 0; }));
  EXPECT_EQ(bios::InitPrinter(machine, 0) & bios::kPrinterPaperOut, bios::kPrinterPaperOut);
  EXPECT_EQ(bios::PrinterStatus(machine, 0), kReady);
}

}  // namespace
}  // namespace pc
