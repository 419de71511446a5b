// lumenary: the whole issue in one PC. Its two disks are in the floppy drives (A:, and B: with
// --floppies=2), the per-user hard disk is C:, and the issue shell on disk 1 starts everything
// else: the articles in the viewer, the programs, the installer, the notepad over all of them.

#include "issue/issue_shell_program.h"
#include "issue/item_launch.h"
#include "issue/shell_options.h"
#include "lumenary/issue_programs.h"
#include "platform/launcher/drive_map.h"
#include "platform/launcher/launcher.h"
#include "viewer/exit_message.h"
#include "viewer/reader.h"

static_assert(issue::kViewerCannotShow == viewer::kExitCannotShow);

int main(int argc, char** argv) {
  // The issue's article on the reader teaches find, go to line and writing the block: in the
  // issue the reader asks for those texts.
  viewer::ReaderSettings reader{.text_entry = true};
  pc::launcher::ProgramSpec spec;
  spec.name = "lumenary";
  spec.file_name = issue::kShellProgramFile;
  spec.synopsis = "[PROGRAM [ARGUMENTS]]";
  spec.description =
      "the whole issue from its disks: the menu (or one PROGRAM of the issue under "
      "the issue shell), its articles, programs and installer";
  spec.flags = {{"entry",
                 "(the viewer's text prompts, always on in the issue: find ^Q^F, go to line ^J^L, "
                 "write the block ^K^W, other file ^K^N)",
                 [] {}}};
  spec.register_programs = [&reader](pc::dos::ProgramTable& programs) {
    lumenary::AddIssuePrograms(programs, reader);
  };
  spec.built_issue = LUMENARY_BUILT_ISSUE;
  // The shell tells the installer how to find disk 2: in drive B:, or by asking for it in A:; and
  // a program started on its own (lumenary A:\INSTALL.EXE) the issue number, as the menu would.
  spec.floppy_switches = [](int issue_number, int drives) {
    return issue::ShellSwitches(issue_number, drives);
  };
  spec.hard_disk = "c";
  spec.program_aliases = {{"installer", "INSTALL.EXE"}};
  // The reader started on its own (lumenary viewer FILE) says, as its own executable does, what
  // was wrong with a file it could not show.
  spec.exit_message = [](const pc::launcher::ProgramEnd& end) -> std::string {
    if (end.dos_arguments.empty() ||
        !pc::launcher::SameInAnyCase(issue::FileNameOf(end.dos_arguments[0]), issue::kViewerFile))
      return {};
    return viewer::ReaderExitMessage(end, 1);
  };
  return pc::launcher::RunLauncher(argc, argv, spec);
}
