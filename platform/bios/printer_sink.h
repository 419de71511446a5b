#pragma once
// Where the bytes sent to a parallel port go. The BIOS printer service asks its sink for every byte
// and for the port's status; a sink that cannot deliver reports the printer off-line and out of
// paper, which is what a program of the time would see from a switched-off printer.

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // Delivers one byte; false when it could not be delivered (the sink has failed).
  virtual bool Write(uint8_t byte) = 0;
  // True while the sink can take bytes.
  virtual bool Ready() = 0;
  // The printer was initialised (int 17h 01h): a print job ends here. Returns whether the sink
  // delivered everything since the last initialisation; a failure is then forgotten, so the next
  // job tries again.
  virtual bool Initialize() { return Ready(); }
  // Called about once a second of machine time (microseconds) so a sink can end a job that has
  // gone quiet.
  virtual void Idle(uint64_t now_micros) { (void)now_micros; }
};

// Keeps the bytes in memory, for tests; can be told to fail like an off-line printer.
class MemoryPrinterSink : public PrinterSink {
 public:
  bool Write(uint8_t byte) override {
    if (off_line_) return false;
    bytes_.push_back(byte);
    return true;
  }
  bool Ready() override { return !off_line_; }
  bool Initialize() override {
    ++initializations_;
    return !off_line_;
  }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }
  void set_off_line(bool off_line) { off_line_ = off_line; }
  int initializations() const { return initializations_; }

 private:
  std::vector<uint8_t> bytes_;
  bool off_line_ = false;
  int initializations_ = 0;
};

}  // namespace pc
