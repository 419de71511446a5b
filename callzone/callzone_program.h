#pragma once
// callzone as a program of the PC: registered under its program file name.

#include "platform/dos/program.h"

namespace callzone {

inline constexpr char kProgramFileName[] = "CALLZONE.EXE";

class CallzoneProgram : public pc::dos::Program {
 public:
  int Run(pc::dos::ProcessContext& context) override;
};

// Adds CALLZONE.EXE to the PC's program table.
void AddCallzoneProgram(pc::dos::ProgramTable& programs);

}  // namespace callzone
