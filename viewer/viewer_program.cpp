/*
 * Registers a factory holding its own settings copy, independent of the caller's.
 */
#include "viewer/viewer_program.h"

namespace viewer {

void AddViewer(pc::dos::ProgramTable& programs, ReaderSettings settings) {
  programs.Add(kProgramFile, [settings] { return std::make_unique<ViewerProgram>(settings); });
}

}  // namespace viewer
