/*
 * Fills one program table by calling each program's own registration function in turn; only the
 * viewer also takes settings, which the caller chooses for it.
 */
#include "lumenary/issue_programs.h"

#include "callzone/callzone_program.h"
#include "installer/installer_program.h"
#include "issue/issue_shell_program.h"
#include "quickjot/quickjot_program.h"

namespace lumenary {

void AddIssuePrograms(pc::dos::ProgramTable& programs, const viewer::ReaderSettings& reader) {
  issue::AddIssueShell(programs);
  installer::AddInstallerProgram(programs);
  viewer::AddViewer(programs, reader);
  callzone::AddCallzoneProgram(programs);
  quickjot::AddQuickjot(programs);
}

}  // namespace lumenary
