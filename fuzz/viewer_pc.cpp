// The article reader in a headless PC over a fuzzed article, driven by fuzzed keys, with the
// text-entry prompts on (find, go to line, write the block, another file). Input: the article, a
// line "%%", then the keys (fuzz/pc_fuzzing.h).

#include "fuzz/pc_fuzzing.h"
#include "viewer/viewer_program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::ScratchFolder folder("viewer");
  static const pc::dos::ProgramTable programs = fuzz::Programs(
      {[](pc::dos::ProgramTable& table) { viewer::AddViewer(table, {.text_entry = true}); }});
  const std::vector<std::string_view> pieces = fuzz::SplitInput(fuzz::AsText(data, size), 2);
  folder.Clear({"c"});
  folder.Write("c/VIEWER.EXE", "MZ");
  folder.Write("c/ARTICLE.TXT", pieces[0]);

  pc::HeadlessPcConfig config;
  config.pc.dos.drives = {{'C', folder.path() / "c", false}};
  fuzz::RunProgram(folder, programs, config, "C:\\VIEWER.EXE", " ARTICLE.TXT", pieces[1]);
  return 0;
}
