#pragma once
// Where the bytes sent to a parallel port go. The BIOS printer service offers its sink every byte
// and asks it for the port's status. A sink that cannot deliver reports the printer off-line and
// out of paper, which is what a program of the time would see from a switched-off printer; one
// whose buffer is full reports it busy, as a printer still working on the last lines. A sink
// never makes the machine wait.

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

enum class PrinterState : uint8_t {
  kReady,   // the next byte is taken
  kBusy,    // no room just now: the byte is not taken, a later try may be
  kFailed,  // off-line: nothing is taken until the next initialisation
};

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // Offers one byte: kReady when it was taken, else why not.
  virtual PrinterState Write(uint8_t byte) = 0;
  // What the next Write would meet.
  virtual PrinterState State() = 0;
  // The printer was initialised (int 17h 01h): a print job ends here. Returns whether nothing
  // has failed since the last initialisation; a failure is then forgotten, so the next job tries
  // again.
  virtual bool Initialize() { return State() != PrinterState::kFailed; }
  // Called about once a second of machine time (microseconds) so a sink can end a job that has
  // gone quiet and move what it holds on.
  virtual void Idle(uint64_t now_micros) { (void)now_micros; }
  // Whether Idle has work that time alone will bring (a job to end once quiet): the PC then keeps
  // its timer ticking while it waits.
  virtual bool NeedsIdle() const { return false; }
};

// Keeps the bytes in memory, for tests; can be told to be off-line or busy.
class MemoryPrinterSink : public PrinterSink {
 public:
  PrinterState Write(uint8_t byte) override {
    if (State() == PrinterState::kReady) bytes_.push_back(byte);
    return State();
  }
  PrinterState State() override {
    return off_line_ ? PrinterState::kFailed : busy_ ? PrinterState::kBusy : PrinterState::kReady;
  }
  bool Initialize() override {
    ++initializations_;
    return !off_line_;
  }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }
  void set_off_line(bool off_line) { off_line_ = off_line; }
  void set_busy(bool busy) { busy_ = busy; }
  int initializations() const { return initializations_; }

 private:
  std::vector<uint8_t> bytes_;
  bool off_line_ = false;
  bool busy_ = false;
  int initializations_ = 0;
};

}  // namespace pc
