#pragma once
// A DOS program of this PC: native code that EXEC runs in a process of its own. Programs are found
// by the file name of their program file on a drive (CALLZONE.EXE, COMMAND.COM, ...), so a copied
// program file runs from its new folder.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/machine/far_ptr.h"

#include "platform/machine/program_machine.h"

namespace pc::dos {

// What a running program is given. It lives as long as the process.
struct ProcessContext {
  ProgramMachine& machine;   // the machine as the program sees it (no host behind it)
  uint16_t psp = 0;          // segment of the program segment prefix
  std::string command_tail;  // the PSP's command tail, without its length byte and CR
  std::string program_path;  // the DOS path EXEC was given, upper case (C:\LMN\CALLZONE.EXE)
  FarPtr transfer_buffer;    // kTransferBufferSize bytes in the program's own memory block,
                             // where the call wrappers put what they pass to DOS by address
  static constexpr uint16_t kTransferBufferSize = 4096;

  // Where the program's own native code (its hooks) goes: where a COM program's code would start,
  // after the PSP, or just past the transfer buffer when DOS put that there.
  FarPtr CodeAddress() const {
    const FarPtr code{psp, 0x0100};
    if (transfer_buffer.Linear() == code.Linear()) return code + kTransferBufferSize;
    return code;
  }
};

class Program {
 public:
  virtual ~Program() = default;

  // Size of the memory block EXEC gives the program, PSP included, in 16-byte paragraphs (what
  // an EXE header would ask for). It must hold the PSP and the transfer buffer.
  virtual uint16_t MemoryParagraphs() const { return 0x1000; }

  // Runs the program; the result is its exit code. Terminating through DOS (4Ch, 31h, an abort
  // from a critical error or Ctrl-C) does not return: it unwinds out of Run, so program code must
  // never swallow exceptions it does not know (no catch (...) without rethrow). After
  // terminate-and-stay-resident the object lives on and its handlers stay installed.
  virtual int Run(ProcessContext& context) = 0;

  // Called on a program that stays resident when the PC is switched off (its terminal closed,
  // SIGTERM, or the first process ended): the last moment to keep what its user would lose, such
  // as an unsaved note. DOS still serves it; the program sets up its own process state (the
  // interrupted foreground program never runs again). Nothing here may wait for the user.
  virtual void PoweringOff() {}
};

using ProgramFactory = std::function<std::unique_ptr<Program>()>;

// The programs this PC knows, by program file name (8.3, upper case).
class ProgramTable {
 public:
  void Add(std::string file_name, ProgramFactory factory);
  const ProgramFactory* Find(std::string_view file_name) const;
  const std::map<std::string, ProgramFactory, std::less<>>& all() const { return programs_; }

 private:
  std::map<std::string, ProgramFactory, std::less<>> programs_;
};

}  // namespace pc::dos
