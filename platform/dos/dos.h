#pragma once
// The DOS kernel of this PC. It owns int 20h-28h and 2Fh, keeps its data segment (InDOS, the
// critical-error byte, DOS's stack area, the current PSP and DTA) in machine memory where resident
// programs look for it, and serves files, directories, devices, memory blocks and processes over
// drives that are host folders.

#include <filesystem>
#include <memory>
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
  char letter;                     // 'A'..'Z'
  std::filesystem::path folder;    // a folder that does not exist makes the drive "not ready"
  bool read_only = false;          // every write is a write-protect critical error
};

struct DosConfig {
  std::vector<DriveMapping> drives;  // letters not mapped are invalid drives (error 15)
  char current_drive = 'C';
  std::string comspec;                    // e.g. "Z:\\COMMAND.COM"; put first in the environment
  std::vector<std::string> environment;   // extra NAME=value strings of the first environment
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

  // Where resident programs find DOS's state (what int 21h 34h reports, and the byte before it).
  FarPtr in_dos_address() const;
  FarPtr critical_error_address() const;
  // Segment of the first memory control block of the chain.
  uint16_t first_mcb() const;

 private:
  std::unique_ptr<Kernel> kernel_;
};

}  // namespace pc::dos
