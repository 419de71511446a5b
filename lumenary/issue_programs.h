#pragma once
// The programs of an issue's PC: the issue shell and every program an issue can carry (the
// installer, the viewer, callzone, quickjot). The lumenary executable runs them; the build writes
// the system drive's files for them into an installed prefix; lumenary-make-issue accepts their
// file names as an issue's programs.

#include "platform/dos/program.h"
#include "viewer/viewer_program.h"

namespace lumenary {

void AddIssuePrograms(pc::dos::ProgramTable& programs, const viewer::ReaderSettings& reader);

}  // namespace lumenary
