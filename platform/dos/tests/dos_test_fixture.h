#pragma once
// A headless machine with the BIOS and the DOS kernel over temporary host folders: C: writable,
// A: read-only, D: mapped to a folder that does not exist. Tests run their code as fixture
// programs: small Program classes registered in the program table, with stub program files on C:.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/bios/bios.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_calls.h"
#include "platform/frontend/headless/headless_front_end.h"
#include "platform/knowledge/us_layout.h"
#include "platform/machine/machine.h"
#include "tests/support/temp_folder.h"

namespace pc::dos {

using Body = std::function<int(ProcessContext&)>;

// A program whose Run is given by the test.
class ScriptProgram : public Program {
 public:
  ScriptProgram(Body body, uint16_t paragraphs) : body_(std::move(body)), paragraphs_(paragraphs) {}
  uint16_t MemoryParagraphs() const override { return paragraphs_; }
  int Run(ProcessContext& context) override { return body_(context); }

 private:
  Body body_;
  uint16_t paragraphs_;
};

class DosTest : public ::testing::Test {
 protected:
  DosTest() : DosTest(true) {}
  explicit DosTest(bool critical_error_pattern) : machine(front_end) {
    root = lumenary::testing::MakeTempFolder("dos_tests");
    std::filesystem::create_directories(root / "c");
    std::filesystem::create_directories(root / "a");
    BiosConfig bios_config;
    bios_config.printers[0] = printer;
    bios = std::make_unique<Bios>(machine, bios_config);
    DosConfig config;
    config.drives = {{'C', root / "c"}, {'A', root / "a", true}, {'D', root / "missing"}};
    config.comspec = "C:\\COMMAND.COM";
    config.environment = {"PATH=C:\\"};
    config.critical_error_pattern = critical_error_pattern;
    dos = std::make_unique<Dos>(machine, *bios, programs, config);
  }
  ~DosTest() override {
    dos.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // Registers a fixture program and puts its program file on C: (or where `path` says).
  void AddProgram(const std::string& file_name, Body body, uint16_t paragraphs = 0x400,
                  const std::string& folder = "c") {
    programs.Add(file_name, [body = std::move(body), paragraphs] {
      return std::make_unique<ScriptProgram>(body, paragraphs);
    });
    WriteHostFile(folder + "/" + file_name, "stub");
  }
  // Runs `body` as C:\TEST.EXE and returns its exit code.
  int Run(Body body, std::string_view tail = "") {
    AddProgram("TEST.EXE", std::move(body));
    return dos->RunRoot("C:\\TEST.EXE", tail);
  }

  void WriteHostFile(const std::string& relative, const std::string& content) {
    std::filesystem::path path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  std::string ReadHostFile(const std::string& relative) {
    std::ifstream in(root / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Keys as the keyboard sends them: make and break codes.
  void Press(uint8_t scan_code) {
    front_end.Queue(InputEvent::Scan(scan_code));
    front_end.Queue(InputEvent::Scan(static_cast<uint8_t>(scan_code | 0x80)));
  }
  void TypeText(std::string_view text) {
    for (char c : text) {
      if (c == '\r') Press(0x1C);
      else if (c == '\b') Press(0x0E);
      else Press(us_layout::KeyForCharacter(static_cast<unsigned char>(c))->scan);
    }
  }
  // Queued keys reach the BIOS buffer at the machine's next input poll.
  void LetMachineTakeInput() {
    front_end.AdvanceTo(front_end.Now() + 1000);
    machine.In(0x61);
    // Typed while the program waits: busy code gets only a burst, waiting lets every code through.
    while (machine.PendingScanCodes() > 0) machine.WaitForInput();
  }
  void PressCtrlC() {
    for (uint8_t code : {0x1D, 0x2E, 0xAE, 0x9D}) front_end.Queue(InputEvent::Scan(code));
  }

  // The characters of one screen row (0-based), trailing blanks removed.
  std::string ScreenRow(int row) {
    std::string text;
    for (int column = 0; column < 80; ++column) {
      text.push_back(static_cast<char>(machine.memory().Read8(0xB8000 + row * 160 + column * 2)));
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  std::string Screen() {
    std::string text;
    for (int row = 0; row < 25; ++row) text += ScreenRow(row) + "\n";
    return text;
  }

  // A native handler inside the running program's own memory block, set on `vector`; returns the
  // vector it replaced.
  FarPtr Hook(ProcessContext& context, uint8_t vector, Handler handler) {
    FarPtr at{static_cast<uint16_t>(context.psp + 0x200), static_cast<uint16_t>(vector * 4)};
    FarPtr previous = machine.GetVector(vector);
    machine.Install(at, std::move(handler));
    machine.SetVector(vector, at);
    return previous;
  }
  void Unhook(uint8_t vector, FarPtr previous) {
    machine.Uninstall(machine.GetVector(vector));
    machine.SetVector(vector, previous);
  }

  uint8_t InDos() { return machine.memory().Read8(dos->in_dos_address()); }

  std::filesystem::path root;
  HeadlessFrontEnd front_end;
  Machine machine;
  std::shared_ptr<MemoryPrinterSink> printer = std::make_shared<MemoryPrinterSink>();
  std::unique_ptr<Bios> bios;
  ProgramTable programs;
  std::unique_ptr<Dos> dos;
};

}  // namespace pc::dos
