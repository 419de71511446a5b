#pragma once
// The host's printers: the back ends a PC's parallel ports print to. A file that collects the
// bytes, or a command (a print spooler) that takes them on its standard input. Neither ever makes
// the machine wait: what the host cannot take at once is held, and a full hold makes the port busy.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bios/printer_sink.h"

namespace pc {

// Appends every byte to a host file, opened on first use and kept open. A named pipe is opened
// without waiting: with nobody reading it the printer is off-line, and a full one makes it busy.
class FilePrinterSink : public PrinterSink {
 public:
  explicit FilePrinterSink(std::string path) : path_(std::move(path)) {}
  ~FilePrinterSink() override;
  PrinterState Write(uint8_t byte) override;
  PrinterState State() override;
  bool Initialize() override;
  const std::string& path() const { return path_; }

 private:
  bool Open();
  std::string path_;
  int fd_ = -1;
  bool failed_ = false;
};

// Streams the bytes into the standard input of a host command run as /bin/sh -c command (a print
// spooler such as `lp`), in a process group of its own. One run of the command is one print job:
// it starts with the first byte and ends (standard input closed once the command has taken every
// byte) when the printer is initialised or when no byte has come for a few seconds of machine
// time. Bytes the command has not taken yet are held, up to kHeldBytes; beyond that the port is
// busy until the command reads. Commands are waited for without blocking; a command that cannot
// be started, stops reading, ends before it has read every byte or fails makes the sink report a
// failed printer until the next initialisation, which reports it. When the sink is destroyed each
// command gets kEndGraceMillis to take the rest and end, and is then stopped (SIGTERM, then
// SIGKILL) and waited for, so none is left behind.
class PipePrinterSink : public PrinterSink {
 public:
  static constexpr uint64_t kJobIdleMicros = 3'000'000;
  static constexpr size_t kHeldBytes = 64 * 1024;
  static constexpr int kEndGraceMillis = 1000;

  explicit PipePrinterSink(std::string command) : command_(std::move(command)) {}
  ~PipePrinterSink() override;
  PrinterState Write(uint8_t byte) override;
  PrinterState State() override;
  bool Initialize() override;
  void Idle(uint64_t now_micros) override;
  bool NeedsIdle() const override { return !jobs_.empty(); }

  // Jobs whose command still runs or still has bytes to take.
  size_t running_jobs() const { return jobs_.size(); }

 private:
  struct Job {
    pid_t pid = -1;
    int fd = -1;          // the command's standard input, non-blocking; -1 once closed
    std::string held;     // bytes it has not taken yet
    bool ending = false;  // no more bytes come: close its input once it has taken the held ones
    int unread = -1;      // once its input is closed: a read end on the pipe, to see what is left
  };
  // Whether the command took every byte it was given: none held, none left in the pipe.
  static bool TookEverything(const Job& job);
  static void CloseJob(Job& job);
  Job* OpenJob();
  bool StartJob();
  void Feed(Job& job);
  // Feeds every job, closes the input of ended ones and waits (without blocking) for commands
  // that have ended.
  void Pump();
  void EndOpenJob();
  size_t HeldBytes() const;

  std::string command_;
  std::vector<Job> jobs_;  // the last one takes new bytes unless it is ending
  bool failed_ = false;
  uint64_t last_byte_at_ = 0;
  uint64_t now_ = 0;
};

}  // namespace pc
