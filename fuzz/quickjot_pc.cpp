// The resident notepad in a headless PC over fuzzed files in its save directory C:\NOTES,
// popped up (Alt-N) over a program that waits for keys, driven by fuzzed keys. Input: jotkeep.dat,
// QJ1.NOT and QJ2.NOT, each ended by a line "%%", then the keys (fuzz/pc_fuzzing.h). An empty
// piece is a file that is not there.

#include <array>

#include "fuzz/pc_fuzzing.h"
#include "platform/bios/bios_calls.h"
#include "platform/dos/dos_calls.h"
#include "quickjot/quickjot_program.h"

namespace {
// Installs the notepad, then reads keys for ever, as an application under it would.
class HostProgram : public pc::dos::Program {
 public:
  int Run(pc::dos::ProcessContext& context) override {
    pc::dos::Exec(context, "C:\\QUICKJOT.EXE", " C:\\NOTES");
    for (;;) pc::bios::ReadKey(context.machine);
  }
};

constexpr std::array<const char*, 3> kFiles = {"c/NOTES/jotkeep.dat", "c/NOTES/QJ1.NOT",
                                               "c/NOTES/QJ2.NOT"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::ScratchFolder folder("quickjot");
  static const pc::dos::ProgramTable programs =
      fuzz::Programs({quickjot::AddQuickjot, [](pc::dos::ProgramTable& table) {
                        table.Add("HOST.EXE", [] { return std::make_unique<HostProgram>(); });
                      }});
  const std::vector<std::string_view> pieces =
      fuzz::SplitInput(fuzz::AsText(data, size), kFiles.size() + 1);
  folder.Clear({"c/NOTES"});
  folder.Write("c/HOST.EXE", "MZ");
  folder.Write("c/QUICKJOT.EXE", "MZ");
  for (size_t i = 0; i < kFiles.size(); ++i) {
    if (!pieces[i].empty()) folder.Write(kFiles[i], pieces[i]);
  }

  pc::HeadlessPcConfig config;
  config.pc.dos.drives = {{'C', folder.path() / "c", false}};
  fuzz::RunProgram(folder, programs, config, "C:\\HOST.EXE", "", pieces.back());
  return 0;
}
