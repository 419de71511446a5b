#pragma once
// The host's printers: the back ends a PC's parallel ports print to. A file that collects the bytes,
// or a command (a print spooler) that takes them on its standard input.

#include <cstdint>
#include <string>

#include "platform/bios/printer_sink.h"

namespace pc {

// Appends every byte to a host file, opened on first use and kept open.
class FilePrinterSink : public PrinterSink {
 public:
  explicit FilePrinterSink(std::string path) : path_(std::move(path)) {}
  ~FilePrinterSink() override;
  bool Write(uint8_t byte) override;
  bool Ready() override;
  bool Initialize() override;
  const std::string& path() const { return path_; }

 private:
  bool Open();
  std::string path_;
  int fd_ = -1;
  bool failed_ = false;
};

// Streams the bytes into the standard input of a host command run as /bin/sh -c command (a print
// spooler such as `lp`). One run of the command is one print job: it starts with the first byte
// and ends (standard input closed, the command waited for) when the printer is initialised, when
// no byte has come for a few seconds of machine time, or when the sink is destroyed. A command that
// cannot be started, exits early or fails makes the sink report a failed printer until the next
// initialisation, which reports it.
class PipePrinterSink : public PrinterSink {
 public:
  static constexpr uint64_t kJobIdleMicros = 3'000'000;

  explicit PipePrinterSink(std::string command) : command_(std::move(command)) {}
  ~PipePrinterSink() override;
  bool Write(uint8_t byte) override;
  bool Ready() override { return !failed_; }
  bool Initialize() override;
  void Idle(uint64_t now_micros) override;

 private:
  bool StartJob();
  void EndJob();
  std::string command_;
  int pipe_fd_ = -1;
  int child_ = -1;
  bool failed_ = false;
  uint64_t last_byte_at_ = 0;
  uint64_t now_ = 0;
};

}  // namespace pc
