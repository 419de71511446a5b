// callzone in a headless PC over fuzzed files, driven by fuzzed keys. Input: AREACOD1.DAT,
// STATCOD1.DAT, COUNCODE.DAT, TIMEZONE.CFG, CALLZONE.HLP and UT_TIME.HLP, each ended by a line
// "%%", then the keys (fuzz/pc_fuzzing.h). An empty file is the shipped one.

#include <array>
#include <fstream>
#include <sstream>

#include "callzone/callzone_program.h"
#include "callzone/data_files.h"
#include "fuzz/pc_fuzzing.h"

namespace {
constexpr std::array<const char*, 6> kFiles = {
    callzone::kAreaFileName, callzone::kStateFileName,       callzone::kCountryFileName,
    callzone::kZoneFileName, callzone::kProgramHelpFileName, callzone::kTimeHelpFileName};

std::string Shipped(const char* name) {
  std::ifstream in(std::string(LUMENARY_CALLZONE_DATA) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::ScratchFolder folder("callzone");
  static const std::array<std::string, kFiles.size()> shipped = [] {
    std::array<std::string, kFiles.size()> files;
    for (size_t i = 0; i < kFiles.size(); ++i) files[i] = Shipped(kFiles[i]);
    return files;
  }();
  static const pc::dos::ProgramTable programs = fuzz::Programs({callzone::AddCallzoneProgram});
  const std::vector<std::string_view> pieces =
      fuzz::SplitInput(fuzz::AsText(data, size), kFiles.size() + 1);
  folder.Clear({"c"});
  folder.Write("c/CALLZONE.EXE", "MZ");
  for (size_t i = 0; i < kFiles.size(); ++i)
    folder.Write(std::string("c/") + kFiles[i], pieces[i].empty() ? shipped[i] : pieces[i]);

  pc::HeadlessPcConfig config;
  config.pc.dos.drives = {{'C', folder.path() / "c", false}};
  fuzz::RunProgram(folder, programs, config, "C:\\CALLZONE.EXE", "", pieces.back());
  return 0;
}
