// The int 21h dispatcher, InDOS counting, and the kernel's other interrupts (20h, 22h-28h, 2Fh).

#include <cctype>

#include "platform/bios/bios.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/kernel.h"
#include "platform/machine/machine.h"

namespace pc::dos {

namespace {

// Counts one call in progress in the InDOS byte; also when the call ends by unwinding (a program
// terminating inside it).
class InDosScope {
 public:
  InDosScope(KernelData& data, bool counts) : data_(data), counts_(counts) {
    if (counts_) data_.set_in_dos(static_cast<uint8_t>(data_.in_dos() + 1));
  }
  ~InDosScope() {
    if (counts_ && data_.in_dos() > 0) data_.set_in_dos(static_cast<uint8_t>(data_.in_dos() - 1));
  }
  InDosScope(const InDosScope&) = delete;
  InDosScope& operator=(const InDosScope&) = delete;

 private:
  KernelData& data_;
  bool counts_;
};

// One int 21h call of the running code in progress (see Kernel::calls_in_progress_).
class CallCount {
 public:
  explicit CallCount(int& count) : count_(count) { ++count_; }
  ~CallCount() { --count_; }
  CallCount(const CallCount&) = delete;
  CallCount& operator=(const CallCount&) = delete;

 private:
  int& count_;
};

struct ErrorDescription {
  uint8_t error_class, action, locus;
};

ErrorDescription Describe(uint16_t code) {
  constexpr uint8_t kOutOfResource = 1, kAuthorization = 3, kInternal = 4, kApplication = 7,
                    kNotFound = 8, kMedia = 11, kExists = 12, kUnknown = 13;
  constexpr uint8_t kAbort = 4, kUser = 3, kRetryAfterUser = 7, kImmediateAbort = 5;
  constexpr uint8_t kLocusUnknown = 1, kLocusBlock = 2, kLocusMemory = 5;
  switch (code) {
    case error::kFileNotFound:
    case error::kPathNotFound:
    case error::kInvalidDrive:
    case error::kNoMoreFiles: return {kNotFound, kUser, kLocusBlock};
    case error::kTooManyOpenFiles: return {kOutOfResource, kAbort, kLocusUnknown};
    case error::kAccessDenied:
    case error::kRemoveCurrentDirectory: return {kAuthorization, kUser, kLocusBlock};
    case error::kMemoryChainDamaged: return {kInternal, kImmediateAbort, kLocusMemory};
    case error::kNotEnoughMemory: return {kOutOfResource, kAbort, kLocusMemory};
    case error::kInvalidBlock: return {kApplication, kAbort, kLocusMemory};
    case error::kWriteProtected:
    case error::kNotReady: return {kMedia, kRetryAfterUser, kLocusBlock};
    case error::kFileExists: return {kExists, kUser, kLocusBlock};
    case error::kInvalidFunction:
    case error::kInvalidHandle:
    case error::kBadEnvironment:
    case error::kBadFormat:
    case error::kInvalidAccess: return {kApplication, kAbort, kLocusUnknown};
    default: return {kUnknown, kAbort, kLocusUnknown};
  }
}

}  // namespace

Kernel::Kernel(Machine& machine, Bios& bios, const ProgramTable& programs, DosConfig config)
    : machine_(machine),
      bios_(bios),
      programs_(programs),
      config_(std::move(config)),
      data_(machine.memory(), config_.critical_error_pattern),
      files_(kSystemFiles) {
  for (DriveMapping mapping : config_.drives) {
    mapping.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(mapping.letter)));
    if (mapping.letter < 'A' || mapping.letter > 'Z') continue;
    MountNow(mapping);
    mappings_[mapping.letter] = mapping;
  }
  char current = static_cast<char>(std::toupper(static_cast<unsigned char>(config_.current_drive)));
  data_.set_current_drive(
      static_cast<uint8_t>((current >= 'A' && current <= 'Z' ? current : 'C') - 'A'));
  InstallInterrupts();
  WriteMcb({kFirstMcb, 'Z', 0, static_cast<uint16_t>(kMemoryTop - kFirstMcb - 1)});
  CreateRootProcess();
}

Kernel::~Kernel() {
  for (int vector = 0x20; vector <= 0x2F; ++vector) {
    machine_.Uninstall(KernelData::CodeAddress(static_cast<uint8_t>(vector)));
  }
}

void Kernel::InstallInterrupts() {
  auto install = [&](uint8_t vector, Handler handler) {
    FarPtr at = KernelData::CodeAddress(vector);
    machine_.Install(at, std::move(handler));
    machine_.SetVector(vector, at);
  };
  install(0x20, [this](Registers&) { Terminate(TerminationType::kNormal, 0); });
  install(0x21, [this](Registers& regs) { Int21(regs); });
  // The terminate address: EXEC itself continues the parent, so nothing runs here.
  install(0x22, [](Registers&) {});
  // The default Ctrl-C handler ends the program, as an IRET-less RETF with carry set would.
  install(0x23, [this](Registers&) { Terminate(TerminationType::kCtrlC, 0); });
  install(0x24, [this](Registers& regs) { DefaultCriticalErrorHandler(regs); });
  // Absolute disk read and write: host folders have no sectors.
  auto no_sectors = [](Registers& regs) {
    regs.ax = 0x8002;
    regs.set_carry(true);
  };
  install(0x25, no_sectors);
  install(0x26, no_sectors);
  install(0x27, [this](Registers& regs) {
    Terminate(TerminationType::kResident, 0, static_cast<uint16_t>((uint32_t{regs.dx} + 15) / 16));
  });
  install(0x28, [](Registers&) {});
  // Fast console output, as the CON driver gives it: the character through the BIOS teletype.
  install(0x29, [this](Registers& regs) {
    Registers teletype;
    teletype.ax = static_cast<uint16_t>(0x0E00 | regs.al());
    machine_.Int(0x10, teletype);
  });
  // Vectors DOS keeps for itself (network, reserved, the interpreter's back door): an IRET each.
  for (uint8_t vector : {0x2A, 0x2B, 0x2C, 0x2D, 0x2E}) install(vector, [](Registers&) {});
  // Multiplex: nothing is installed, so every installation check reports AL = 0.
  install(0x2F, [](Registers&) {});
}

void Kernel::Int21(Registers& regs) {
  uint8_t function = regs.ah();
  // These are answered without entering DOS proper, so they do not count in InDOS.
  bool counts = !(function == 0x33 || function == 0x50 || function == 0x51 || function == 0x62);
  InDosScope in_dos(data_, counts);
  CallCount call(calls_in_progress_);
  if (calls_in_progress_ == 1 && drive_changes_pending_) ApplyDriveChanges();
  // DOS runs its services with interrupts enabled; the caller's flag is back when the call returns.
  machine_.Sti();
  if (data_.break_checking() && function > 0x0C && counts) CheckBreak();
  const uint8_t al = regs.al();
  const std::optional<char> drive = DriveOfCall(regs);
  Dispatch(regs);
  if (drive) NoteDiskUse(function, al, *drive, regs);
}

void Kernel::Dispatch(Registers& regs) {
  regs.set_carry(false);
  Memory& memory = machine_.memory();
  switch (regs.ah()) {
    case 0x00:  // terminate program
      Terminate(TerminationType::kNormal, 0);
    case 0x01:  // character input with echo
    case 0x02:  // character output
    case 0x06:  // direct console I/O
    case 0x07:  // direct character input without echo
    case 0x08:  // character input without echo
    case 0x09:  // print string
    case 0x0A:  // buffered input
    case 0x0B:  // check input status
    case 0x0C:  // flush buffer and read
      ConsoleService(regs);
      break;
    case 0x0D:  // disk reset: nothing is cached
      break;
    case 0x0E:  // select drive
      SelectDrive(regs);
      break;
    case 0x19:  // current drive
      regs.set_al(data_.current_drive());
      break;
    case 0x1A:  // set disk transfer address
      data_.set_dta({regs.ds, regs.dx});
      break;
    case 0x25:  // set interrupt vector
      machine_.SetVector(regs.al(), {regs.ds, regs.dx});
      break;
    case 0x2A:  // get date
      GetDate(regs);
      break;
    case 0x2B:  // set date
      SetDate(regs);
      break;
    case 0x2C:  // get time
      GetTime(regs);
      break;
    case 0x2D:  // set time
      SetTime(regs);
      break;
    case 0x2E:  // set verify flag: writes are not verified
      break;
    case 0x2F: {  // get disk transfer address
      FarPtr dta = data_.dta();
      regs.es = dta.segment;
      regs.bx = dta.offset;
      break;
    }
    case 0x30:  // get version: 5.0
      regs.ax = 0x0005;
      regs.bx = 0xFF00;
      regs.cx = 0;
      break;
    case 0x31:  // terminate and stay resident
      Terminate(TerminationType::kResident, regs.al(), regs.dx);
    case 0x33:  // Ctrl-Break checking
      BreakState(regs);
      break;
    case 0x34: {  // address of the InDOS byte
      FarPtr at = KernelData::At(kernel_layout::kInDos);
      regs.es = at.segment;
      regs.bx = at.offset;
      break;
    }
    case 0x35: {  // get interrupt vector
      FarPtr vector = machine_.GetVector(regs.al());
      regs.es = vector.segment;
      regs.bx = vector.offset;
      break;
    }
    case 0x36:  // free disk space
      FreeSpace(regs);
      break;
    case 0x39:  // make directory
      MakeDirectory(regs);
      break;
    case 0x3A:  // remove directory
      RemoveDirectory(regs);
      break;
    case 0x3B:  // change current directory
      ChangeDirectory(regs);
      break;
    case 0x3C:  // create file
      CreateFile(regs, false);
      break;
    case 0x3D:  // open file
      OpenFileCall(regs);
      break;
    case 0x3E:  // close file
      CloseFile(regs);
      break;
    case 0x3F:  // read
      ReadFile(regs);
      break;
    case 0x40:  // write
      WriteFile(regs);
      break;
    case 0x41:  // delete file
      DeleteFile(regs);
      break;
    case 0x42:  // move file pointer
      SeekFile(regs);
      break;
    case 0x43:  // get or set attributes
      FileAttributes(regs);
      break;
    case 0x44:  // IOCTL
      Ioctl(regs);
      break;
    case 0x45:  // duplicate handle
      DuplicateHandle(regs);
      break;
    case 0x46:  // force duplicate handle
      ForceDuplicateHandle(regs);
      break;
    case 0x47:  // current directory
      GetCurrentDirectory(regs);
      break;
    case 0x48:  // allocate memory
      AllocateMemory(regs);
      break;
    case 0x49:  // free memory
      FreeMemory(regs);
      break;
    case 0x4A:  // resize memory block
      ResizeMemory(regs);
      break;
    case 0x4B:  // EXEC
      Exec(regs);
      break;
    case 0x4C:  // terminate with return code
      Terminate(TerminationType::kNormal, regs.al());
    case 0x4D:  // return code of the last child
      regs.ax = data_.return_code();
      break;
    case 0x4E:  // find first
      FindFirst(regs);
      break;
    case 0x4F:  // find next
      FindNext(regs);
      break;
    case 0x50:  // set current PSP
      data_.set_current_psp(regs.bx);
      break;
    case 0x51:  // get current PSP
    case 0x62: regs.bx = data_.current_psp(); break;
    case 0x54:  // get verify flag
      regs.set_al(0);
      break;
    case 0x56:  // rename
      RenameFile(regs);
      break;
    case 0x57:  // file date and time
      FileStamp(regs);
      break;
    case 0x59: {  // extended error information
      ExtendedErrorState state = data_.extended_error();
      regs.ax = state.error;
      regs.set_bh(state.error_class);
      regs.set_bl(state.action);
      regs.set_ch(state.locus);
      regs.es = state.pointer.segment;
      regs.di = state.pointer.offset;
      break;
    }
    case 0x5D:  // server functions: only 0Ah, set extended error, is served
      if (regs.al() == 0x0A) {
        uint32_t at = FarPtr{regs.ds, regs.dx}.Linear();
        ExtendedErrorState state;
        state.error = memory.Read16(at);
        uint16_t bx = memory.Read16(at + 2);
        state.error_class = bx >> 8;
        state.action = bx & 0xFF;
        state.locus = memory.Read16(at + 4) >> 8;
        state.pointer = {memory.Read16(at + 14), memory.Read16(at + 10)};
        data_.set_extended_error(state);
      } else {
        Fail(regs, error::kInvalidFunction);
      }
      break;
    case 0x5B:  // create a new file
      CreateFile(regs, true);
      break;
    default: Fail(regs, error::kInvalidFunction); break;
  }
}

void Kernel::RecordError(uint16_t code) {
  ErrorDescription description = Describe(code);
  data_.set_extended_error(
      {code, description.error_class, description.action, description.locus, {}});
}

void Kernel::Fail(Registers& regs, uint16_t code) {
  // A failure already reported through int 24h keeps the extended error that describes it.
  if (code != error::kFailOnCriticalError) RecordError(code);
  regs.ax = code;
  regs.set_carry(true);
}

void Kernel::Terminate(TerminationType type, uint8_t code, uint16_t keep_paragraphs) {
  throw ProcessExit{data_.current_psp(), code, type, keep_paragraphs};
}

// --- Dos ------------------------------------------------------------------------------------

Dos::Dos(Machine& machine, Bios& bios, const ProgramTable& programs, DosConfig config)
    : kernel_(std::make_unique<Kernel>(machine, bios, programs, std::move(config))) {}

Dos::~Dos() = default;

int Dos::RunRoot(std::string_view program_path, std::string_view command_tail) {
  return kernel_->RunRoot(program_path, command_tail);
}

void Dos::SwitchOffResidents() { kernel_->SwitchOffResidents(); }

FarPtr Dos::in_dos_address() const { return KernelData::At(kernel_layout::kInDos); }
FarPtr Dos::critical_error_address() const { return KernelData::At(kernel_layout::kCriticalError); }
uint16_t Dos::first_mcb() const { return Kernel::kFirstMcb; }

}  // namespace pc::dos
