// installer: the issue's program installer, in a PC of its own on the terminal. The installer runs
// only under the issue shell, so this PC boots the issue's disks (A:, and B: with --floppies=2)
// with the substitute shell MENU.EXE from disk 1, which starts A:\INSTALL.EXE at once and ends
// with it. Drive C: is the per-user hard disk ($XDG_DATA_HOME/lumenary/c), where programs are
// copied to.

#include <string>

#include "installer/installer_program.h"
#include "issue/issue_shell_program.h"
#include "issue/shell_options.h"
#include "platform/launcher/launcher.h"

int main(int argc, char** argv) {
  pc::launcher::ProgramSpec spec;
  spec.name = "installer";
  spec.file_name = issue::kShellProgramFile;
  spec.synopsis = "";
  spec.description =
      "the issue's program installer, started by the issue shell from the issue's disk";
  spec.register_programs = [](pc::dos::ProgramTable& programs) {
    issue::AddIssueShell(programs);
    installer::AddInstallerProgram(programs);
  };
  spec.built_issue = LUMENARY_BUILT_ISSUE;
  // Disk 2 in drive B:, or asked for in A:; then the installer from disk 1.
  spec.floppy_switches = [](int issue_number, int drives) {
    return issue::ShellSwitches(issue_number, drives) + " A:\\" + installer::kProgramFileName;
  };
  spec.hard_disk = "c";
  return pc::launcher::RunLauncher(argc, argv, spec);
}
