// Critical errors: int 24h with DOS's register conventions, and the kernel's default handler that
// asks the user the DOS way.

#include "platform/dos/dos_calls.h"
#include "platform/dos/kernel.h"
#include "platform/machine/machine.h"

namespace pc::dos {

namespace {
// Bit 7 of AH tells the handler that the error came from a character device, so AL holds no drive
// number.
constexpr uint8_t kCharacterDevice = 0x80;
// Bits 3 to 5 of AH list the answers the handler may give.
constexpr uint8_t kFailAllowed = 0x08, kRetryAllowed = 0x10, kIgnoreAllowed = 0x20;

// Takes the low byte of the handler's DI; a code without a text of its own, such as 05h, reads as
// a general failure.
const char* ErrorText(uint8_t code) {
  switch (code) {
    case 0x00: return "Write protect error";
    case 0x01: return "Invalid unit error";
    case 0x02: return "Not ready";
    case 0x03: return "Invalid command error";
    case 0x04: return "Data error";
    case 0x06: return "Seek error";
    case 0x07: return "Invalid media type";
    case 0x08: return "Sector not found";
    case 0x09: return "Printer out of paper error";
    case 0x0A: return "Write fault error";
    case 0x0B: return "Read fault error";
    default: return "General failure";
  }
}
}  // namespace

// Packs the error into the registers int 24h expects and turns the handler's AL into an answer.
// `drive` and `area` count only for a disk, `device` only for a character device. A write to area
// 3 of drive C: gives AH = 38h + 1 + 6 = 3Fh and AL = 2.
CriticalAnswer Kernel::RaiseCriticalError(bool disk, char drive, bool write, uint8_t area,
                                          uint8_t code, Device device) {
  Registers regs;
  uint8_t flags = kFailAllowed | kRetryAllowed | kIgnoreAllowed | (write ? 1 : 0);
  if (disk) {
    flags |= static_cast<uint8_t>((area & 3) << 1);
    FarPtr header = data_.disk_device_header();
    regs.bp = header.segment;
    regs.si = header.offset;
  } else {
    flags |= kCharacterDevice;
    FarPtr header = data_.char_device_header(DeviceName(device));
    regs.bp = header.segment;
    regs.si = header.offset;
  }
  regs.set_ah(flags);
  regs.set_al(disk ? static_cast<uint8_t>(drive - 'A') : 0);
  regs.di = code;
  uint16_t hardware_error = code == critical::kWriteProtect ? error::kWriteProtected
                            : code == critical::kNotReady   ? error::kNotReady
                                                            : error::kGeneralFailure;
  // Recorded before the handler runs, so that the handler can already ask DOS for the extended
  // error.
  RecordError(hardware_error);

  // The byte stays set while the handler runs, also if it ends the program from inside.
  struct CriticalScope {
    KernelData& data;
    uint8_t saved;
    explicit CriticalScope(KernelData& d) : data(d), saved(d.critical_error()) {
      data.set_critical_error(1);
    }
    ~CriticalScope() { data.set_critical_error(saved); }
  };
  // An empty floppy drive: the PC waits for a disk until the question is answered, however it is
  // (an abort unwinds through here too).
  struct DiskWaitScope {
    Machine& machine;
    bool waits;
    ~DiskWaitScope() {
      if (waits) machine.DiskWaitOver();
    }
  };
  // The block below ends before the answer is acted on, so the critical-error byte is restored and
  // the disk wait is over by the time the program is terminated or the caller retries.
  uint8_t answer;
  {
    CriticalScope scope(data_);
    DiskWaitScope disk_wait{machine_, disk && code == critical::kNotReady && IsFloppyDrive(drive)};
    // `true` stands for an empty drive; NoteDiskUse passes `false` for a file that was not found.
    if (disk_wait.waits) machine_.DiskMissing(drive, true);
    machine_.Int(0x24, regs);
    answer = regs.al();
  }
  switch (answer) {
    case 0: return CriticalAnswer::kIgnore;
    case 1: return CriticalAnswer::kRetry;
    case 2: Terminate(TerminationType::kCriticalError, 0);
    // Answer 3 and any unknown value count as fail.
    default: break;
  }
  // Fail: the call returns error 83 and the extended error says so.
  ExtendedErrorState state = data_.extended_error();
  state.error = error::kFailOnCriticalError;
  data_.set_extended_error(state);
  return CriticalAnswer::kFail;
}

void Kernel::DefaultCriticalErrorHandler(Registers& regs) {
  std::string where;
  if (regs.ah() & kCharacterDevice) {
    std::string name(8, ' ');
    machine_.memory().ReadBlock(FarPtr{regs.bp, static_cast<uint16_t>(regs.si + 10)}, name.data(),
                                8);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    where = "device " + name;
  } else {
    where = std::string("drive ") + static_cast<char>('A' + regs.al());
  }
  std::string message = std::string("\r\n") + ErrorText(static_cast<uint8_t>(regs.di)) +
                        ((regs.ah() & 1) ? " writing " : " reading ") + where + "\r\n";
  ConsoleText(message);
  for (;;) {
    ConsoleText("Abort, Retry, Fail?");
    // An extended key has character 0 or E0h, so it matches no answer, is not echoed and the
    // question is asked again.
    uint8_t key = static_cast<uint8_t>(WaitForKey() & 0xFF);
    if (key >= 'a' && key <= 'z') key = static_cast<uint8_t>(key - 'a' + 'A');
    if (key >= ' ' && key < 0x7F) ConsoleOut(key);
    ConsoleText("\r\n");
    switch (key) {
      case 'A': regs.set_al(2); return;
      case 'R': regs.set_al(1); return;
      case 'F': regs.set_al(3); return;
      default: break;
    }
  }
}

}  // namespace pc::dos
