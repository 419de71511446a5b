#pragma once
// The reader as a program of the PC.

#include "platform/dos/program.h"
#include "viewer/reader.h"

namespace viewer {

inline constexpr const char* kProgramFile = "VIEWER.EXE";

class ViewerProgram : public pc::dos::Program {
 public:
  explicit ViewerProgram(ReaderSettings settings) : settings_(settings) {}
  int Run(pc::dos::ProcessContext& context) override { return RunReader(context, settings_); }

 private:
  ReaderSettings settings_;
};

// Registers the program under its file name.
void AddViewer(pc::dos::ProgramTable& programs, ReaderSettings settings = {});

}  // namespace viewer
