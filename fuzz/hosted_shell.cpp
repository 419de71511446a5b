// What the user's own shell and its programs send the PC: their terminal output, kept by the
// embedded terminal emulator and painted into video memory cell by cell (colour or monochrome),
// and a keyboard query record from a PC started inside that shell. The first byte sets the
// piece size (low four bits, times 8, + 1) and the adapter (bit 4: monochrome); the first 24
// bytes after it are also taken as a query record.

#include <cstdlib>

#include "fuzz/pc_fuzzing.h"
#include "platform/bios/bios.h"
#include "platform/bios/bios_calls.h"
#include "platform/command/keyboard_query_record.h"
#include "platform/command/screen_painter.h"
#include "platform/frontend/headless/headless_front_end.h"
#include "platform/machine/machine.h"

namespace {
struct ShellPc {
  pc::HeadlessFrontEnd front_end;
  pc::Machine machine{front_end};
  pc::Bios bios{machine, {}};
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ShellPc pc;
  if (size == 0) return 0;
  const size_t piece = 1 + (data[0] & 0x0F) * 8;
  pc::bios::SetVideoMode(pc.machine, data[0] & 0x10 ? 7 : 3);
  const std::string_view bytes = fuzz::AsText(data + 1, size - 1);

  if (std::optional<pc::Registers> query =
          pc::command::DecodeKeyboardQuery({data + 1, std::min<size_t>(size - 1, 24)})) {
    if (pc::command::DecodeKeyboardQuery(pc::command::EncodeKeyboardQuery(*query)).has_value() ==
        false)
      std::abort();
  }

  pc::command::TerminalEmulator terminal(25, 80);
  for (size_t at = 0; at < bytes.size(); at += piece) {
    terminal.Feed(bytes.substr(at, piece));
    pc::command::PaintScreen(pc.machine, terminal);
    terminal.TakeOutput();
  }
  return 0;
}
