/*
 * Puts a stub program file in the host folder, then runs a headless machine with that folder as C:
 * and the factory registered under the stub's name.
 */
#include "bench/bench_program.h"

#include <fstream>

#include "platform/frontend/headless/headless_front_end.h"
#include "platform/pc/pc.h"

namespace bench {

int RunInPc(const std::filesystem::path& folder, const pc::dos::ProgramFactory& make) {
  pc::dos::ProgramTable programs;
  programs.Add("BENCH.EXE", make);
  // The temporary stream closes at the semicolon, so the stub is complete before the machine
  // starts.
  std::ofstream(folder / "BENCH.EXE") << "MZ";
  pc::HeadlessFrontEnd front_end;
  pc::PcConfig config;
  config.dos.drives = {{'C', folder}};
  pc::Pc machine(front_end, programs, config);
  return machine.Run("C:\\BENCH.EXE", "");
}

}  // namespace bench
