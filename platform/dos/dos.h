#pragma once
// The DOS kernel of this PC. It owns int 20h-28h and 2Fh, keeps its data segment (InDOS, the
// critical-error byte, DOS's stack area, the current PSP and DTA) in machine memory where resident
// programs look for it, and serves files, directories, devices, memory blocks and processes over
// drives that are host folders.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/program.h"
#include "platform/machine/far_ptr.h"

namespace pc {
class Bios;
class Machine;
}  // namespace pc

namespace pc::dos {

class Kernel;

struct DriveMapping {
  char letter;                   // 'A'..'Z'
  std::filesystem::path folder;  // a folder that does not exist makes the drive "not ready"
  bool read_only = false;        // every write is a write-protect critical error
  // The disk's free space as a test sets it (a full disk); nullopt: what the host has.
  std::optional<uint64_t> free_bytes;
};

struct DosConfig {
  std::vector<DriveMapping> drives;  // letters not mapped are invalid drives (error 15)
  char current_drive = 'C';
  std::string comspec;                   // e.g. "Z:\\COMMAND.COM"; put first in the environment
  std::vector<std::string> environment;  // extra NAME=value strings of the first environment
  // false builds a kernel whose data segment lacks the instruction pattern by which resident
  // programs find the critical-error byte.
  bool critical_error_pattern = true;
};

class Dos {
 public:
  // Lays out the kernel's data segment and memory chain and points int 20h-28h and 2Fh at the
  // kernel. The machine, BIOS and program table must outlive the kernel.
  Dos(Machine& machine, Bios& bios, const ProgramTable& programs, DosConfig config);
  ~Dos();
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // EXECs the first program as DOS's shell would (a DOS path such as "C:\\LMN\\CALLZONE.EXE",
  // or a name on the current drive) and returns its exit code once it ends, also when it stays
  // resident. A program that cannot be started gives the negative DOS error code (-2 file not
  // found, -8 not enough memory, -11 not a program of this PC).
  int RunRoot(std::string_view program_path, std::string_view command_tail);
  // Tells every program that stayed resident, the last one first, that the PC is switched off.
  void SwitchOffResidents();

  // --- Drives at run time (the launcher, a front end's disk-change command, tests) ------------
  // Safe from any thread. A change is queued and takes effect when the running code next enters
  // DOS from outside any DOS call (or at the next RunRoot), so no service sees a drive vanish
  // under it. A new disk in a drive makes DOS forget the old one: the drive's current directory
  // is its root again and searches in progress on it end (18, no more files). Handles opened on
  // the old disk go on reading and writing the old disk's files.
  //
  // Adds a drive, or puts a new disk (folder) into one that exists.
  void Mount(DriveMapping mapping);
  // The letter becomes an invalid drive (error 15).
  void Unmount(char letter);
  // A new disk in a mounted drive, keeping its write protection; a folder that does not exist is
  // an empty drive ("not ready"). False when the drive is not mounted. A wait of the PC for a
  // disk in that drive is over at once (Machine::DiskChanged: the front end hears it on the
  // caller's thread).
  bool ChangeDisk(char letter, std::filesystem::path folder);
  // Lets the disk in the drive hold only `free_bytes` more (nullopt: the host's free space): 36h
  // reports it and writes that would grow files beyond it end short. False when not mounted.
  bool SetFreeSpace(char letter, std::optional<uint64_t> free_bytes);
  // What the drive holds, as last asked for (queued changes included).
  std::optional<DriveMapping> MappingOf(char letter) const;

  // Where resident programs find DOS's state (what int 21h 34h reports, and the byte before it).
  FarPtr in_dos_address() const;
  FarPtr critical_error_address() const;
  // Segment of the first memory control block of the chain.
  uint16_t first_mcb() const;

 private:
  std::unique_ptr<Kernel> kernel_;
};

}  // namespace pc::dos
