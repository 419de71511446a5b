#pragma once
// A PC for tests and scripts: headless, with virtual time, and the running program on a machine
// thread that hands control back whenever it waits for input. A test reads like a session at the
// keyboard:
//
//   HeadlessPc pc(programs, config);
//   pc.Start("C:\\CALLZONE.EXE");
//   pc.Type("a212\r");
//   EXPECT_EQ(pc.Text(10, 5, 12), "New York, NY");

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bios/printer_sink.h"
#include "platform/frontend/headless/headless_front_end.h"
#include "platform/pc/machine_thread.h"
#include "platform/pc/pc.h"

namespace pc {

struct HeadlessPcConfig {
  PcConfig pc;
  int64_t local_time_at_start = HeadlessFrontEnd::kDefaultStart;
};

class HeadlessPc {
 public:
  // LPT1-3 that are not configured get memory sinks, readable through printed().
  HeadlessPc(const dos::ProgramTable& programs, HeadlessPcConfig config = {});
  // Switches the PC off if the program still runs.
  ~HeadlessPc();

  // Runs a program as the first process, until it first waits for input or ends.
  void Start(std::string program_path, std::string command_tail = "");
  // Runs code of the test's own on the machine thread, as if it were a program's body.
  void StartCode(std::function<void()> body);

  // Typing: text as on a US keyboard, keys by name (see key_names.h), raw scan codes. Each runs
  // the PC until it waits for input again.
  void Type(std::string_view text);
  void Press(std::string_view key_name);
  void Scan(std::initializer_list<uint8_t> codes);
  // The mouse at a cell counted from 1, as the screen's rows and columns are, with these buttons
  // down (bit 0 left, bit 1 right, bit 2 middle).
  void Mouse(Point cell, uint8_t buttons);
  // The host switches the PC off (its terminal closed, SIGHUP, SIGTERM): what runs is unwound.
  void PowerOffFromHost() { Queue({InputEvent::PowerOff()}); }
  // Lets virtual time pass while the program runs.
  void Wait(uint64_t milliseconds);
  void RunUntilIdle() {
    thread_.RunUntilIdle();
    Check();
  }

  bool finished() const { return thread_.finished(); }
  int exit_code() const { return exit_code_; }

  // The screen as the monitor shows it. Here rows and columns count from 1, as the screen is
  // described; only the machine's own view (Screen) counts from 0, as the hardware does.
  DisplayView Screen() const { return pc_->machine().Display(); }
  Point Cursor() const;
  std::string Row(int row) const;
  std::string Text(int row, int column, int length) const;
  uint8_t Attribute(int row, int column) const;
  uint8_t Character(int row, int column) const;

  const std::vector<ToneEvent>& tones() const { return front_end_.tones(); }
  void ClearTones() { front_end_.ClearTones(); }
  // Bytes sent to LPT1-3 (port 0-2) when that port has the default memory sink.
  std::string printed(int port = 0) const;

  Machine& machine() { return pc_->machine(); }
  Pc& pc() { return *pc_; }
  HeadlessFrontEnd& front_end() { return front_end_; }

 private:
  void Queue(const std::vector<InputEvent>& events);
  void Check();

  HeadlessFrontEnd front_end_;
  std::shared_ptr<MemoryPrinterSink> printers_[3];
  std::unique_ptr<Pc> pc_;
  MachineThread thread_;
  int exit_code_ = -1;
};

}  // namespace pc
