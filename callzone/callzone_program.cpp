#include "callzone/callzone_program.h"

#include <memory>

#include "callzone/main_loop.h"
#include "callzone/session.h"

namespace callzone {

int CallzoneProgram::Run(pc::dos::ProcessContext& context) {
  // The tables are large; the session lives on the heap for the run.
  auto session = std::make_unique<Session>(context);
  return RunCallzone(*session);
}

void AddCallzoneProgram(pc::dos::ProgramTable& programs) {
  programs.Add(kProgramFileName, [] { return std::make_unique<CallzoneProgram>(); });
}

}  // namespace callzone
