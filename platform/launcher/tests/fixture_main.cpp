// A small executable that proves the launcher and the terminal front end end to end. It runs one
// of two fixture programs, chosen by its first argument:
//   pc-fixture hello       prints one line through DOS and ends (never takes the screen)
//   pc-fixture keys        draws a framed screen and shows every key word typed; Esc ends
#include <cstdio>
#include <string>

#include "platform/bios/bios_calls.h"
#include "platform/dos/dos_calls.h"
#include "platform/launcher/launcher.h"
#include "platform/machine/machine.h"

namespace {

using pc::dos::ProcessContext;

class HelloProgram : public pc::dos::Program {
 public:
  int Run(ProcessContext& context) override {
    pc::dos::PrintString(context, "Hello from the PC.\r\n");
    return 0;
  }
};

class KeysProgram : public pc::dos::Program {
 public:
  int Run(ProcessContext& context) override {
    pc::Machine& machine = context.machine;
    pc::Memory& memory = machine.memory();
    uint32_t video = uint32_t{machine.video().video_segment()} << 4;
    for (int cell = 0; cell < 80 * 25; ++cell) {
      memory.Write8(video + cell * 2, ' ');
      memory.Write8(video + cell * 2 + 1, 0x1F);
    }
    Print(memory, video, 1, 2, "Key test: type keys, Esc ends.", 0x1E);
    Print(memory, video, 3, 2, "\xC9\xCD\xCD\xCD\xBB box \xB0\xB1\xB2 \x01 face", 0x4F);
    int line = 5;
    for (;;) {
      // Polling, as many programs of the time do: the PC must not spin a host core meanwhile.
      std::optional<uint16_t> key = pc::bios::PeekKey(machine);
      if (!key) continue;
      uint16_t word = pc::bios::ReadKey(machine);
      char text[40];
      std::snprintf(text, sizeof text, "key %04X shift %02X   ", word, pc::bios::ShiftFlags(machine));
      Print(memory, video, line, 2, text, 0x1F);
      line = line == 22 ? 5 : line + 1;
      pc::bios::SetCursor(machine, line - 1, 1);
      if ((word & 0xFF) == 0x1B) return 0;
    }
  }

 private:
  static void Print(pc::Memory& memory, uint32_t video, int row, int column, const std::string& text,
                    uint8_t attribute) {
    uint32_t at = video + ((row - 1) * 80 + (column - 1)) * 2;
    for (char c : text) {
      memory.Write8(at++, static_cast<uint8_t>(c));
      memory.Write8(at++, attribute);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::string which = argc > 1 ? argv[argc - 1] : "keys";
  pc::launcher::ProgramSpec spec;
  spec.name = "pc-fixture";
  spec.synopsis = "hello|keys";
  spec.description = "a fixture program for the launcher's tests";
  spec.file_name = which == "hello" ? "HELLO.EXE" : "KEYS.EXE";
  spec.register_programs = [](pc::dos::ProgramTable& programs) {
    programs.Add("HELLO.EXE", [] { return std::make_unique<HelloProgram>(); });
    programs.Add("KEYS.EXE", [] { return std::make_unique<KeysProgram>(); });
  };
  return pc::launcher::RunLauncher(argc, argv, spec);
}
