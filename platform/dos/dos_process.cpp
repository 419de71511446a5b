// Processes: EXEC (4B00h) of native programs found as files on a drive, the PSP and environment
// DOS builds for them, and the end of a process.
//
// Terminating (4Ch, 00h, 31h, int 20h/27h, an abort from int 23h or int 24h) is the PC's
// "terminate: abandon the program's stack": DOS never returns into the program but continues in
// its parent after the EXEC. Natively that is Kernel::Terminate throwing a ProcessExit, which
// unwinds the program's own frames (and any interrupt frames it was in) up to the EXEC below,
// which catches it here and only here.

#include <algorithm>

#include "platform/dos/dos_calls.h"
#include "platform/dos/kernel.h"
#include "platform/knowledge/dos_layouts.h"
#include "platform/machine/machine.h"

namespace pc::dos {

namespace {

constexpr uint16_t kRootParagraphs = 0x28;
constexpr uint16_t kRootPath = 0x100, kRootTail = 0x180, kRootParameters = 0x200;
constexpr size_t kMaxTail = 126;
constexpr size_t kMaxEnvironment = 0x8000;
constexpr uint16_t kMinimumResident = 6;

// The child runs outside DOS: its EXEC call does not count in InDOS, nor as a call in progress,
// while it runs.
class InDosSuspend {
 public:
  InDosSuspend(KernelData& data, int& calls_in_progress)
      : data_(data), calls_(calls_in_progress), counted_(data.in_dos() > 0) {
    if (counted_) data_.set_in_dos(static_cast<uint8_t>(data_.in_dos() - 1));
    --calls_;
  }
  ~InDosSuspend() {
    if (counted_) data_.set_in_dos(static_cast<uint8_t>(data_.in_dos() + 1));
    ++calls_;
  }
  InDosSuspend(const InDosSuspend&) = delete;
  InDosSuspend& operator=(const InDosSuspend&) = delete;

 private:
  KernelData& data_;
  int& calls_;
  bool counted_;
};

void BuildPsp(Machine& machine, uint16_t psp, uint16_t top, uint16_t parent, uint16_t environment,
              std::string_view tail) {
  Memory& memory = machine.memory();
  memory.Fill(FarPtr{psp, 0}.Linear(), 0, 0x100);
  memory.Write8(FarPtr{psp, 0}, 0xCD);  // INT 20h
  memory.Write8(FarPtr{psp, 1}, 0x20);
  memory.Write16(FarPtr{psp, psp::kTopOfMemory}, top);
  memory.Write8(FarPtr{psp, psp::kFarCall}, 0x9A);
  memory.WriteFar(FarPtr{psp, psp::kFarCall + 1}, KernelData::CodeAddress(0x21));
  memory.WriteFar(FarPtr{psp, psp::kTerminate}, machine.GetVector(0x22));
  memory.WriteFar(FarPtr{psp, psp::kBreak}, machine.GetVector(0x23));
  memory.WriteFar(FarPtr{psp, psp::kCritical}, machine.GetVector(0x24));
  memory.Write16(FarPtr{psp, psp::kParent}, parent);
  memory.Fill(FarPtr{psp, psp::kJft}.Linear(), Kernel::kUnusedHandle, Kernel::kJobFiles);
  memory.Write16(FarPtr{psp, psp::kEnvironment}, environment);
  memory.Write16(FarPtr{psp, psp::kJftSize}, Kernel::kJobFiles);
  memory.WriteFar(FarPtr{psp, psp::kJftPointer}, FarPtr{psp, psp::kJft});
  memory.Write32(FarPtr{psp, psp::kPreviousPsp}, 0xFFFFFFFF);
  const uint8_t dos_call[] = {0xCD, 0x21, 0xCB};  // INT 21h / RETF
  memory.WriteBlock(FarPtr{psp, psp::kDosCall}, dos_call, sizeof dos_call);
  for (uint16_t fcb : {psp::kFcb1, psp::kFcb2})
    memory.Fill(FarPtr{psp, static_cast<uint16_t>(fcb + 1)}.Linear(), ' ', 11);
  std::string_view cut = tail.substr(0, kMaxTail);
  memory.Write8(FarPtr{psp, psp::kTail}, static_cast<uint8_t>(cut.size()));
  memory.WriteBlock(FarPtr{psp, psp::kTail + 1}, cut.data(), cut.size());
  memory.Write8(FarPtr{psp, static_cast<uint16_t>(psp::kTail + 1 + cut.size())}, '\r');
}

// The strings of an environment block, each with its zero, and the zero that ends them; empty
// when the block has no end within the size DOS allows.
std::string EnvironmentStrings(const Memory& memory, uint16_t segment) {
  std::string strings;
  uint32_t at = FarPtr{segment, 0}.Linear();
  if (memory.Read8(at) == 0) return std::string(1, '\0');
  for (size_t i = 0; i + 1 < kMaxEnvironment; ++i) {
    char c = static_cast<char>(memory.Read8(at + static_cast<uint32_t>(i)));
    strings.push_back(c);
    if (c == 0 && memory.Read8(at + static_cast<uint32_t>(i) + 1) == 0) return strings + '\0';
  }
  return {};
}

void WriteEnvironment(Memory& memory, uint16_t segment, const std::string& bytes) {
  memory.WriteBlock(FarPtr{segment, 0}, bytes.data(), bytes.size());
}
}  // namespace

void Kernel::CreateRootProcess() {
  std::string strings;
  if (!config_.comspec.empty()) strings += "COMSPEC=" + config_.comspec + '\0';
  for (const std::string& variable : config_.environment) strings += variable + '\0';
  if (strings.empty()) strings.push_back('\0');
  strings.push_back('\0');
  std::string block = strings + std::string("\0\0", 2);  // no program name follows
  uint16_t environment = 0, psp = 0;
  AllocateBlock(static_cast<uint16_t>((block.size() + 15) / 16), kDosOwner, environment);
  WriteEnvironment(machine_.memory(), environment, block);
  AllocateBlock(kRootParagraphs, kDosOwner, psp);
  BuildPsp(machine_, psp, static_cast<uint16_t>(psp + kRootParagraphs), psp, environment, "");
  InitStandardFiles(psp);
  root_psp_ = psp;
  data_.set_current_psp(psp);
  data_.set_dta({psp, psp::kTail});
}

int Kernel::RunRoot(std::string_view program_path, std::string_view command_tail) {
  Memory& memory = machine_.memory();
  if (drive_changes_pending_) ApplyDriveChanges();
  data_.set_current_psp(root_psp_);
  data_.set_dta({root_psp_, psp::kTail});
  // The shell passes what follows the program name, blank included.
  std::string tail(command_tail);
  if (!tail.empty() && tail.front() != ' ' && tail.front() != '\t') tail.insert(tail.begin(), ' ');
  tail = tail.substr(0, kMaxTail);
  memory.WriteString(FarPtr{root_psp_, kRootPath}, program_path.substr(0, 127));
  memory.Write8(FarPtr{root_psp_, kRootTail}, static_cast<uint8_t>(tail.size()));
  memory.WriteBlock(FarPtr{root_psp_, kRootTail + 1}, tail.data(), tail.size());
  memory.Write8(FarPtr{root_psp_, static_cast<uint16_t>(kRootTail + 1 + tail.size())}, '\r');
  memory.Write16(FarPtr{root_psp_, kRootParameters}, 0);
  memory.WriteFar(FarPtr{root_psp_, kRootParameters + 2}, FarPtr{root_psp_, kRootTail});

  Registers regs;
  regs.ax = 0x4B00;
  regs.ds = root_psp_;
  regs.dx = kRootPath;
  regs.es = root_psp_;
  regs.bx = kRootParameters;
  try {
    machine_.Int(0x21, regs);
  } catch (const ProcessExit& exit) {
    // A process ended that no EXEC on the stack had started (it had switched PSPs): the whole
    // run ends with it.
    data_.set_current_psp(root_psp_);
    data_.set_dta({root_psp_, psp::kTail});
    return exit.code;
  }
  if (regs.carry()) return -static_cast<int>(regs.ax);
  return data_.return_code() & 0xFF;
}

void Kernel::SwitchOffResidents() {
  for (auto program = resident_programs_.rbegin(); program != resident_programs_.rend();
       ++program) {
    (*program)->PoweringOff();
  }
}

void Kernel::Exec(Registers& regs) {
  if (regs.al() != 0x00) return Fail(regs, error::kInvalidFunction);
  Memory& memory = machine_.memory();
  std::string path = memory.ReadString({regs.ds, regs.dx}, 128);
  FarPtr parameters{regs.es, regs.bx};
  uint16_t environment = memory.Read16(parameters);
  FarPtr tail_at = memory.ReadFar(parameters + 2);
  uint8_t length = std::min<uint8_t>(memory.Read8(tail_at), kMaxTail);
  std::string tail(length, '\0');
  memory.ReadBlock(tail_at + 1, tail.data(), length);
  if (size_t cr = tail.find('\r'); cr != std::string::npos) tail.resize(cr);
  if (uint16_t err = ExecProgram(path, environment, tail)) Fail(regs, err);
}

uint16_t Kernel::ExecProgram(const std::string& path, uint16_t environment_given,
                             const std::string& tail) {
  Memory& memory = machine_.memory();
  ResolvedPath resolved;
  if (uint16_t err = ResolvePath(path, resolved)) return err;
  if (resolved.device != Device::kNone || resolved.components.empty()) return error::kFileNotFound;
  Drive* drive = nullptr;
  if (uint16_t err = CheckDrive(resolved.drive, false, critical::kAreaData, drive)) return err;
  std::unique_ptr<DriveFile> file;
  if (uint16_t err = DiskAccess(resolved.drive, false,
                                [&] { return drive->Open(resolved.components, false, file); })) {
    return err;
  }
  file.reset();
  std::string file_name = UpperCase(resolved.components.back());
  const ProgramFactory* factory = programs_.Find(file_name);
  if (!factory) return error::kBadFormat;

  uint16_t parent = data_.current_psp();
  std::string strings = EnvironmentStrings(
      memory,
      environment_given ? environment_given : memory.Read16(FarPtr{parent, psp::kEnvironment}));
  if (strings.empty()) return error::kBadEnvironment;
  std::string program_path = resolved.Text();
  // DOS 3 and later put the program's own path after the strings, behind a count word of 1.
  std::string block = strings + std::string("\x01\0", 2) + program_path + '\0';
  uint16_t environment = 0;
  if (uint16_t err =
          AllocateBlock(static_cast<uint16_t>((block.size() + 15) / 16), parent, environment))
    return err;
  WriteEnvironment(memory, environment, block);

  std::unique_ptr<Program> program = (*factory)();
  constexpr uint16_t kLeast = 0x10 + ProcessContext::kTransferBufferSize / 16;
  uint16_t paragraphs = std::max(program->MemoryParagraphs(), kLeast);
  uint16_t psp = 0;
  if (AllocateBlock(paragraphs, parent, psp) != 0) {
    FreeBlock(environment);
    return error::kNotEnoughMemory;
  }
  for (uint16_t block_segment : {environment, psp}) {
    Mcb mcb = ReadMcb(static_cast<uint16_t>(block_segment - 1));
    mcb.owner = psp;
    WriteMcb(mcb);
  }
  SetBlockName(psp, file_name.substr(0, file_name.find('.')));
  BuildPsp(machine_, psp, static_cast<uint16_t>(psp + paragraphs), parent, environment, tail);
  InheritHandles(parent, psp);

  FarPtr parent_dta = data_.dta();
  data_.set_current_psp(psp);
  data_.set_dta({psp, psp::kTail});
  ProcessContext context{machine_, psp, tail, program_path,
                         FarPtr{static_cast<uint16_t>(psp + 0x10), 0}};

  // What happens to the process once it has ended, however it ended.
  auto end_process = [&](const ProcessExit& outcome) {
    for (auto [vector, offset] : {std::pair<uint8_t, uint16_t>{0x22, psp::kTerminate},
                                  {0x23, psp::kBreak},
                                  {0x24, psp::kCritical}}) {
      machine_.SetVector(vector, memory.ReadFar(FarPtr{psp, offset}));
    }
    if (outcome.type == TerminationType::kResident) {
      uint16_t largest = 0;
      ResizeBlock(psp, std::max(outcome.keep_paragraphs, kMinimumResident), largest);
      resident_programs_.push_back(std::move(program));
    } else {
      CloseAllHandles(psp);
      FreeBlocksOf(psp);
    }
    data_.set_current_psp(parent);
    data_.set_dta(parent_dta);
    data_.set_return_code(static_cast<uint8_t>(outcome.type), outcome.code);
  };

  ProcessExit outcome{psp, 0, TerminationType::kNormal, 0};
  {
    InDosSuspend outside_dos(data_, calls_in_progress_);
    machine_.Sti();  // a program starts with interrupts enabled
    try {
      outcome.code = static_cast<uint8_t>(program->Run(context));
    } catch (const ProcessExit& exit) {
      if (exit.psp != psp) {
        end_process(outcome);
        throw;
      }
      outcome = exit;
    } catch (...) {
      end_process(outcome);
      throw;
    }
  }
  end_process(outcome);
  return 0;
}

}  // namespace pc::dos
