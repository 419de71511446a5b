// A small executable that proves the launcher and the terminal front end end to end. It runs one
// of two fixture programs, chosen by its first argument:
//   pc-fixture hello       prints one line through DOS and ends (never takes the screen)
//   pc-fixture keys        draws a framed screen and shows every key word typed; Esc ends
//   pc-fixture break       waits for a key through DOS, which Ctrl-C breaks
//   pc-fixture abort       creates A:\NEW.TXT (map A: read-only: DOS then asks Abort, Retry, Fail)
//   pc-fixture heap        prints the heap its run-time library would have
//   pc-fixture print       prints 300000 bytes on LPT1 through the BIOS, counting busy answers
//   pc-fixture stuck       after a key, hangs in a host call that a signal does not end (and
//                          makes the host file "stuck" in its working folder as it goes in)
//   pc-fixture fault       calls an interrupt whose vector holds no code: the PC stops
#include <unistd.h>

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
    pc::Machine& machine = pc::AsMachine(context.machine);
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
      std::snprintf(text, sizeof text, "key %04X shift %02X   ", word,
                    pc::bios::ShiftFlags(machine));
      Print(memory, video, line, 2, text, 0x1F);
      line = line == 22 ? 5 : line + 1;
      pc::bios::SetCursor(machine, {line - 1, 1});
      if ((word & 0xFF) == 0x1B) return 0;
    }
  }

 private:
  static void Print(pc::Memory& memory, uint32_t video, int row, int column,
                    const std::string& text, uint8_t attribute) {
    uint32_t at = video + ((row - 1) * 80 + (column - 1)) * 2;
    for (char c : text) {
      memory.Write8(at++, static_cast<uint8_t>(c));
      memory.Write8(at++, attribute);
    }
  }
};

// Waits for a key the DOS way, which checks Ctrl-C: a Ctrl-C ends the program (type 1).
class BreakProgram : public pc::dos::Program {
 public:
  int Run(ProcessContext& context) override {
    pc::dos::PrintString(context, "Press a key.\r\n");
    pc::dos::ReadCharacter(context);
    return 0;
  }
};

// A write-protected A: raises a critical error; Abort ends the program (type 2).
class AbortProgram : public pc::dos::Program {
 public:
  int Run(ProcessContext& context) override {
    pc::dos::PrintString(context, "Creating A:\\NEW.TXT\r\n");
    pc::dos::Create(context, "A:\\NEW.TXT");
    return 0;
  }
};

class HeapProgram : public pc::dos::Program {
 public:
  int Run(ProcessContext& context) override {
    pc::dos::PrintString(context,
                         "Heap: " + std::to_string(context.machine.heap_bytes()) + " bytes.\r\n");
    return 0;
  }
};

class PrintProgram : public pc::dos::Program {
 public:
  int Run(ProcessContext& context) override {
    int printed = 0, busy = 0;
    for (int i = 0; i < 300'000; ++i) {
      uint8_t status = pc::bios::PrintChar(context.machine, 0, 'x');
      if (status & pc::bios::kPrinterTimeOut) ++busy;
      else ++printed;
    }
    pc::dos::PrintString(
        context, "Printed " + std::to_string(printed) + ", busy " + std::to_string(busy) + ".\r\n");
    return 0;
  }
};

// A machine stuck in a host call: a signal interrupts the call, which starts again at once.
class StuckProgram : public pc::dos::Program {
 public:
  int Run(ProcessContext& context) override {
    pc::dos::PrintString(context, "A key gets me stuck.\r\n");
    pc::dos::ReadCharacter(context);
    if (FILE* mark = std::fopen("stuck", "w"))
      std::fclose(mark);  // the screen is not painted from here on
    for (;;) ::pause();
  }
};

// A vector nobody set is 0000:0000, where there is no code.
class FaultProgram : public pc::dos::Program {
 public:
  int Run(ProcessContext& context) override {
    pc::Registers regs;
    context.machine.Int(0x66, regs);
    return 0;
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::string which = argc > 1 ? argv[argc - 1] : "keys";
  pc::launcher::ProgramSpec spec;
  spec.name = "pc-fixture";
  spec.synopsis = "hello|keys|break|abort|heap|print|stuck|fault";
  spec.description = "a fixture program for the launcher's tests";
  spec.file_name = which == "hello"   ? "HELLO.EXE"
                   : which == "break" ? "BREAK.EXE"
                   : which == "abort" ? "ABORT.EXE"
                   : which == "stuck" ? "STUCK.EXE"
                   : which == "heap"  ? "HEAP.EXE"
                   : which == "print" ? "PRINT.EXE"
                   : which == "fault" ? "FAULT.EXE"
                                      : "KEYS.EXE";
  spec.register_programs = [](pc::dos::ProgramTable& programs) {
    programs.Add("HELLO.EXE", [] { return std::make_unique<HelloProgram>(); });
    programs.Add("KEYS.EXE", [] { return std::make_unique<KeysProgram>(); });
    programs.Add("BREAK.EXE", [] { return std::make_unique<BreakProgram>(); });
    programs.Add("ABORT.EXE", [] { return std::make_unique<AbortProgram>(); });
    programs.Add("STUCK.EXE", [] { return std::make_unique<StuckProgram>(); });
    programs.Add("HEAP.EXE", [] { return std::make_unique<HeapProgram>(); });
    programs.Add("PRINT.EXE", [] { return std::make_unique<PrintProgram>(); });
    programs.Add("FAULT.EXE", [] { return std::make_unique<FaultProgram>(); });
  };
  return pc::launcher::RunLauncher(argc, argv, spec);
}
