#pragma once
// The issue shell as a program of the PC (program file MENU.EXE). It keeps its resident service on
// interrupt 60h in its own memory block for as long as it runs, starts the issue's programs with
// their command lines, and puts vector 60h back when it ends.
//
// Without a program on its command line it is the issue menu of MENU.TXT in its own folder
// (issue/issue_menu.h). Given a program it is the substitute shell: it starts that one program
// for the item title and settings of its switches (issue/shell_options.h) and ends with the
// program's exit code.

#include "platform/dos/program.h"

namespace issue {

inline constexpr const char* kShellProgramFile = "MENU.EXE";

class IssueShellProgram : public pc::dos::Program {
 public:
  // The PSP, the transfer buffer and the service area: the started programs get the rest.
  uint16_t MemoryParagraphs() const override { return 0x0130; }
  int Run(pc::dos::ProcessContext& context) override;
};

// Registers the shell under its program file name.
void AddIssueShell(pc::dos::ProgramTable& programs);

}  // namespace issue
