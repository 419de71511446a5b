// The installer under the issue shell in a headless PC, two floppy drives (A: disk 1, B: disk 2,
// both read-only) and a hard disk C:, over a fuzzed MENU.EXE (catalogue and trailer) and fuzzed
// disks, driven by fuzzed keys. Input: MENU.EXE's bytes, a line "%%", the disks' files as lines
// "<disk> <name> <size>" (size at most 64 KiB), a line "%%", then the keys (fuzz/pc_fuzzing.h).

#include <charconv>

#include "fuzz/pc_fuzzing.h"
#include "installer/installer_program.h"
#include "issue/issue_shell_program.h"

namespace {
// Puts one file of the list on its disk; lines that are not "<1 or 2> <plain name> <size>" are
// skipped.
void WriteDiskFile(const fuzz::ScratchFolder& folder, std::string_view line) {
  if (line.size() < 5 || (line[0] != '1' && line[0] != '2') || line[1] != ' ') return;
  const std::string disk = line[0] == '1' ? "disk1/" : "disk2/";
  line.remove_prefix(2);
  const size_t blank = line.find(' ');
  if (blank == std::string_view::npos || blank == 0 || blank > 12) return;
  const std::string_view name = line.substr(0, blank);
  if (name.find_first_of("/\\:") != std::string_view::npos || name == "." || name == "..") return;
  size_t size = 0;
  const std::string_view digits = line.substr(blank + 1);
  if (std::from_chars(digits.data(), digits.data() + digits.size(), size).ec != std::errc() ||
      size > 65536)
    return;
  folder.Write(disk + std::string(name), std::string(size, 'x'));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::ScratchFolder folder("installer");
  static const pc::dos::ProgramTable programs =
      fuzz::Programs({issue::AddIssueShell, installer::AddInstallerProgram});
  const std::vector<std::string_view> pieces = fuzz::SplitInput(fuzz::AsText(data, size), 3);
  folder.Clear({"disk1", "disk2", "c"});
  for (std::string_view list = pieces[1]; !list.empty();) {
    const size_t end = std::min(list.find('\n'), list.size());
    WriteDiskFile(folder, list.substr(0, end));
    list.remove_prefix(std::min(list.size(), end + 1));
  }
  folder.Write("disk1/MENU.EXE", pieces[0]);
  folder.Write("disk1/INSTALL.EXE", "MZ");

  pc::HeadlessPcConfig config;
  config.pc.dos.drives = {{'A', folder.path() / "disk1", true},
                          {'B', folder.path() / "disk2", true},
                          {'C', folder.path() / "c", false}};
  config.pc.dos.current_drive = 'A';
  fuzz::RunProgram(folder, programs, config, "A:\\MENU.EXE", " /I:12 /D:2 A:\\INSTALL.EXE",
                   pieces[2]);
  return 0;
}
