#pragma once
// A whole PC: the machine with its BIOS and DOS, on a front end. The launcher and the headless
// harness both build one; nothing here knows any program.

#include <memory>

#include "platform/bios/bios.h"
#include "platform/dos/dos.h"
#include "platform/dos/program.h"
#include "platform/machine/frontend.h"
#include "platform/machine/machine.h"

namespace pc {

struct PcConfig {
  MachineConfig machine;
  BiosConfig bios;
  dos::DosConfig dos;
};

class Pc {
 public:
  // The front end and the program table must outlive the PC.
  Pc(FrontEnd& front_end, const dos::ProgramTable& programs, PcConfig config);

  Machine& machine() { return machine_; }
  Bios& bios() { return bios_; }
  dos::Dos& dos() { return dos_; }

  // Runs a program as the first process; returns its exit code (see Dos::RunRoot).
  int Run(std::string_view program_path, std::string_view command_tail) {
    return dos_.RunRoot(program_path, command_tail);
  }
  // What int 21h 4Dh reports of the last program that ended: how it ended in the high byte (0
  // normal, 1 Ctrl-C, 2 Abort at a critical error, 3 stayed resident), its exit code in the low.
  uint16_t LastReturnCode();
  // Whether the last program that ended stayed resident (type 3).
  bool LastProgramStayedResident() { return LastReturnCode() >> 8 == 3; }

  // The PC is switched off: resident programs keep what they hold (the notepad its unsaved
  // note), then the front end gets the last picture. A power-off or a fault meanwhile only cuts
  // the residents short.
  void SwitchOff();

 private:
  // Holds the machine's power-off from its construction until the constructor's body.
  struct PowerOffHold {
    explicit PowerOffHold(Machine& machine) { machine.HoldPowerOff(true); }
  };

  Machine machine_;
  PowerOffHold hold_{machine_};
  Bios bios_;
  dos::Dos dos_;
};

}  // namespace pc
