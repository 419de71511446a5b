#pragma once
// The notepad as a program of the PC: the first run shows the installation screen and stays
// resident; from then on it lives in its hooks until F10 takes it out of memory.

#include <memory>
#include <optional>

#include "platform/dos/program.h"

namespace quickjot {

class Notepad;
class ResidentKernel;

inline constexpr const char* kProgramFile = "QUICKJOT.EXE";

class QuickjotProgram : public pc::dos::Program {
 public:
  QuickjotProgram();
  ~QuickjotProgram() override;

  // Code, data, the note, the screen save buffer and the pop-up's stack: about 40 KB.
  uint16_t MemoryParagraphs() const override { return 0x0A00; }
  int Run(pc::dos::ProcessContext& context) override;
  // An unsaved note is kept as a new note in the save directory (see Notepad::KeepUnsavedNote).
  void PoweringOff() override;

 private:
  void ShowInstallationScreen();
  bool ProbeSaveDirectory();

  // A copy of the process's context that lives as long as the resident program.
  std::optional<pc::dos::ProcessContext> context_;
  std::unique_ptr<Notepad> notepad_;
  std::unique_ptr<ResidentKernel> kernel_;
  bool unloaded_ = false;  // F10 took the notepad out of memory
};

// Registers the program under its file name.
void AddQuickjot(pc::dos::ProgramTable& programs);

}  // namespace quickjot
