// The issue shell's menu in a headless PC over a fuzzed MENU.TXT, driven by fuzzed keys: items
// start the reader and the notepad from the issue disk (A:, read-only; C: is the hard disk).
// Input: MENU.TXT, a line "%%", then the keys (fuzz/pc_fuzzing.h).

#include "fuzz/pc_fuzzing.h"
#include "issue/issue_shell_program.h"
#include "quickjot/quickjot_program.h"
#include "viewer/viewer_program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::ScratchFolder folder("issue-menu");
  static const pc::dos::ProgramTable programs = fuzz::Programs(
      {issue::AddIssueShell, [](pc::dos::ProgramTable& table) { viewer::AddViewer(table); },
       quickjot::AddQuickjot});
  const std::vector<std::string_view> pieces = fuzz::SplitInput(fuzz::AsText(data, size), 2);
  folder.Clear({"a", "c"});
  for (const char* program : {"a/MENU.EXE", "a/VIEWER.EXE", "a/QUICKJOT.EXE"})
    folder.Write(program, "MZ");
  folder.Write("a/ARTICLE.TXT", "An article\r\n\r\nof three lines.\r\n");
  folder.Write("a/NOTICE.TXT", "Noticeboard\r\n\r\nSwap Shop\r\nA modem for sale.\r\n");
  folder.Write("a/MENU.TXT", pieces[0]);

  pc::HeadlessPcConfig config;
  config.pc.dos.drives = {{'A', folder.path() / "a", true}, {'C', folder.path() / "c", false}};
  config.pc.dos.current_drive = 'A';
  fuzz::RunProgram(folder, programs, config, "A:\\MENU.EXE", "", pieces[1]);
  return 0;
}
