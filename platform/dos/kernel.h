#pragma once
// The kernel behind Dos: one object whose services are spread over files by concern
// (dos_kernel.cpp dispatches int 21h, dos_files.cpp handles, dos_find.cpp find first/next, ...).
// Internal to platform/dos; programs reach it only through int 21h.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/drive.h"
#include "platform/dos/kernel_data.h"
#include "platform/machine/registers.h"

namespace pc {
class Bios;
class Machine;
}  // namespace pc

namespace pc::dos {

enum class TerminationType : uint8_t { kNormal = 0, kCtrlC = 1, kCriticalError = 2, kResident = 3 };

// How a program ends without returning from Run: the PC's "terminate" abandons the program's
// stack and continues in its parent, which natively is an exception that unwinds the program's
// frames up to the EXEC that started it (dos_process.cpp). It is thrown only by Kernel::Terminate.
struct ProcessExit {
  uint16_t psp = 0;
  uint8_t code = 0;
  TerminationType type = TerminationType::kNormal;
  uint16_t keep_paragraphs = 0;  // kResident: size of the block that stays
};

enum class Device : uint8_t { kNone, kCon, kNul, kLpt1, kLpt2, kLpt3 };

struct ResolvedPath {
  char drive = 0;        // 'A'..'Z'
  DrivePath components;  // relative to the drive's root
  Device device = Device::kNone;
  std::string Text() const;  // "C:\DIR\NAME.EXT" in upper case
};

struct FileTimeStamp {
  uint16_t time = 0, date = 0;
};

// One entry of the system file table; JFT bytes in the PSPs index this table.
struct OpenFile {
  int references = 0;
  Device device = Device::kNone;
  char drive = 0;
  std::unique_ptr<DriveFile> file;
  uint8_t mode = 0;                    // AL of the open
  bool raw = false;                    // devices: IOCTL bit 5
  bool written = false;                // files: IOCTL bit 6 is "not written"
  std::optional<FileTimeStamp> stamp;  // set through 57h 01h: put back when the file is closed
};

// Answers of an int 24h handler.
enum class CriticalAnswer : uint8_t { kIgnore = 0, kRetry = 1, kAbort = 2, kFail = 3 };

// Error codes of int 24h (DI).
namespace critical {
constexpr uint8_t kWriteProtect = 0x00;
constexpr uint8_t kNotReady = 0x02;
constexpr uint8_t kOutOfPaper = 0x09;
constexpr uint8_t kWriteFault = 0x0A;
constexpr uint8_t kGeneralFailure = 0x0C;
// Disk areas (AH bits 1-2).
constexpr uint8_t kAreaDos = 0, kAreaFat = 1, kAreaDirectory = 2, kAreaData = 3;
}  // namespace critical

struct Mcb {
  uint16_t segment = 0;  // of the control block itself; the block starts one paragraph later
  uint8_t type = 0;      // 'M', or 'Z' for the last
  uint16_t owner = 0;    // PSP, 0 = free, 8 = DOS
  uint16_t size = 0;     // paragraphs
};

class Kernel {
 public:
  static constexpr uint16_t kFirstMcb = 0x0800;
  static constexpr uint16_t kMemoryTop = 0xA000;
  static constexpr uint16_t kDosOwner = 0x0008;
  static constexpr size_t kSystemFiles = 40;
  static constexpr size_t kJobFiles = 20;
  static constexpr uint16_t kUnusedHandle = 0xFF;

  Kernel(Machine& machine, Bios& bios, const ProgramTable& programs, DosConfig config);
  ~Kernel();

  int RunRoot(std::string_view program_path, std::string_view command_tail);
  void SwitchOffResidents();
  KernelData& data() { return data_; }

  // --- dos_kernel.cpp: dispatch and the small interrupts ----------------------------------
  void InstallInterrupts();
  void Int21(Registers& regs);
  void Dispatch(Registers& regs);
  // Carry set, AX = code, and the extended error recorded.
  void Fail(Registers& regs, uint16_t code);
  void RecordError(uint16_t code);
  [[noreturn]] void Terminate(TerminationType type, uint8_t code, uint16_t keep_paragraphs = 0);

  // --- dos_paths.cpp ---------------------------------------------------------------------
  uint16_t ResolvePath(std::string_view path, ResolvedPath& out, bool wildcards_in_name = false);
  Drive* FindDrive(char letter);
  // Checks a drive before use; raises "not ready" and, for writes, "write protect" as critical
  // errors. 0, 15 (invalid drive) or 83 (the user answered fail). Data of a file already open
  // does not need the disk's folder to be there (`needs_disk` false): the host file is open.
  uint16_t CheckDrive(char letter, bool write, uint8_t area, Drive*& drive, bool needs_disk = true);
  // Runs a drive operation inside a BIOS disk call, so a hook on int 13h sees the activity.
  template <class Operation>
  uint16_t DiskAccess(char letter, bool write, Operation&& operation);
  uint16_t DiskAccessImpl(char letter, bool write, const std::function<uint16_t()>& operation);

  // --- disk_wait.cpp: the PC waits for a disk --------------------------------------------
  bool IsFloppyDrive(char letter) const;
  // The drive a call works with by its path (or drive number), for NoteDiskUse; nothing for
  // calls that use no disk by name.
  std::optional<char> DriveOfCall(const Registers& regs);
  // After such a call (`function`, `al` as called; `after`, the registers it returned): a look-up
  // that missed on a floppy drive is a disk the PC may wait for; a success means it goes on.
  void NoteDiskUse(uint8_t function, uint8_t al, char drive, const Registers& after);

  // --- dos_directories.cpp ---------------------------------------------------------------
  void MakeDirectory(Registers& regs);
  void RemoveDirectory(Registers& regs);
  void ChangeDirectory(Registers& regs);
  void GetCurrentDirectory(Registers& regs);
  void SelectDrive(Registers& regs);
  uint8_t LastDrive() const;
  const DrivePath& CurrentDirectoryOf(char letter);

  // --- dos_files.cpp ---------------------------------------------------------------------
  void InitStandardFiles(uint16_t root_psp);
  // 3Ch truncates an existing file; 5Bh (`only_new`) fails with 80 instead.
  void CreateFile(Registers& regs, bool only_new);
  void OpenFileCall(Registers& regs);
  void CloseFile(Registers& regs);
  void ReadFile(Registers& regs);
  void WriteFile(Registers& regs);
  void DeleteFile(Registers& regs);
  void DuplicateHandle(Registers& regs);       // 45h
  void ForceDuplicateHandle(Registers& regs);  // 46h
  void FileStamp(Registers& regs);             // 57h
  void FileAttributes(Registers& regs);
  void Ioctl(Registers& regs);
  void RenameFile(Registers& regs);
  // Handle helpers for the process code.
  OpenFile* FileOfHandle(uint16_t handle, uint8_t* sft_index = nullptr);
  void ReleaseFile(uint8_t sft_index);
  void CloseAllHandles(uint16_t psp);
  void InheritHandles(uint16_t parent_psp, uint16_t child_psp);
  int FreeSystemFile();

  // --- dos_seek.cpp ----------------------------------------------------------------------
  void SeekFile(Registers& regs);
  void LongSeek(Registers& regs);

  // --- dos_drive_changes.cpp -------------------------------------------------------------
  void QueueDriveChange(std::function<void()> change);
  void ApplyDriveChanges();
  void ForgetDisk(char letter);
  void MountNow(const DriveMapping& mapping);
  void UnmountNow(char letter);

  // --- dos_find.cpp ----------------------------------------------------------------------
  void FindFirst(Registers& regs);
  void FindNext(Registers& regs);
  uint16_t FindFrom(FarPtr dta, uint16_t index);

  // --- dos_memory.cpp --------------------------------------------------------------------
  Mcb ReadMcb(uint16_t segment) const;
  void WriteMcb(const Mcb& mcb);
  // False when the chain is damaged; the visitor returns false to stop.
  bool WalkChain(const std::function<bool(const Mcb&)>& visit) const;
  uint16_t AllocateBlock(uint16_t paragraphs, uint16_t owner, uint16_t& segment_or_largest);
  uint16_t FreeBlock(uint16_t segment);
  uint16_t ResizeBlock(uint16_t segment, uint16_t paragraphs, uint16_t& largest);
  void FreeBlocksOf(uint16_t psp);
  void SetBlockName(uint16_t segment, std::string_view name);
  void AllocateMemory(Registers& regs);
  void FreeMemory(Registers& regs);
  void ResizeMemory(Registers& regs);

  // --- dos_process.cpp -------------------------------------------------------------------
  void CreateRootProcess();
  void Exec(Registers& regs);
  uint16_t ExecProgram(const std::string& path, uint16_t environment, const std::string& tail);

  // --- dos_console.cpp -------------------------------------------------------------------
  void ConsoleService(Registers& regs);  // 01h-0Ch
  uint16_t WaitForKey();                 // the BIOS key word, waiting the DOS way
  uint8_t ReadCharacter(bool echo, bool check_break);
  void ReadLine(FarPtr buffer);  // 0Ah
  void ConsoleOut(uint8_t character, bool raw = false);
  void ConsoleText(std::string_view text);
  // One byte to LPTn (port 0-2) through int 17h; a printer error is a critical error. 0 when the
  // byte went out (or the error was ignored), else the DOS error: the call fails.
  uint16_t PrinterOut(int port, uint8_t character);
  size_t ReadConsole(std::span<uint8_t> into, bool raw);
  void CheckBreak();  // ^C typed ahead: int 23h
  void RaiseBreak();
  void BreakState(Registers& regs);  // 33h

  // --- dos_time.cpp ----------------------------------------------------------------------
  void GetDate(Registers& regs);
  void SetDate(Registers& regs);
  void GetTime(Registers& regs);
  void SetTime(Registers& regs);
  // The PC's date and time now in the packed form of a directory entry: what DOS writes into the
  // entry of a file it creates or writes (the host's clock plus the PC's offset, not the host's).
  FileTimeStamp StampNow();

  // --- dos_disk_info.cpp -----------------------------------------------------------------
  void FreeSpace(Registers& regs);

  // --- critical_error.cpp ----------------------------------------------------------------
  CriticalAnswer RaiseCriticalError(bool disk, char drive, bool write, uint8_t area, uint8_t code,
                                    Device device = Device::kNone);
  void DefaultCriticalErrorHandler(Registers& regs);

  Machine& machine_;
  Bios& bios_;
  const ProgramTable& programs_;
  DosConfig config_;
  KernelData data_;
  std::map<char, std::unique_ptr<Drive>> drives_;
  std::map<char, DrivePath> current_directories_;  // host names, per drive
  std::vector<OpenFile> files_;
  std::vector<std::unique_ptr<Program>> resident_programs_;
  std::vector<std::pair<char, DrivePath>> search_directories_;  // find state refers to these
  uint16_t root_psp_ = 0;
  uint8_t pending_scan_code_ = 0;  // second half of an extended key read as two characters
  std::string console_line_;       // cooked CON input not yet handed out
  // int 21h calls of the running code in progress; an EXEC does not count while its child runs.
  int calls_in_progress_ = 0;
  // Drive changes asked for from outside, and the drives as last asked for.
  mutable std::mutex drive_changes_mutex_;
  std::vector<std::function<void()>> drive_changes_;
  std::atomic<bool> drive_changes_pending_ = false;
  std::map<char, DriveMapping> mappings_;
};

template <class Operation>
uint16_t Kernel::DiskAccess(char letter, bool write, Operation&& operation) {
  return DiskAccessImpl(letter, write,
                        std::function<uint16_t()>(std::forward<Operation>(operation)));
}

struct DiskSpace;
// 36h's answer for a disk of these sizes (dos_disk_info.cpp).
DiskSpace ShapeDiskSpace(uint64_t total_bytes, uint64_t free_bytes);

// Names of the kernel (dos_names.cpp). Upper case as DOS folds names: code page 437's accented
// small letters become capitals too, so a name in either case is one name.
std::string UpperCase(std::string_view text);
bool IsValidShortName(std::string_view name);
// "NAME.EXT" -> the 11 characters of a directory entry, '*' filled out with '?'.
std::string FcbName(std::string_view name);
bool MatchesFcbPattern(const std::string& fcb_name, const std::string& fcb_pattern);
// A long name cut to 8.3 the way DOS cuts what it is given.
std::string TruncateToShortName(std::string_view name);
Device DeviceOfName(std::string_view last_component);
const char* DeviceName(Device device);

}  // namespace pc::dos
