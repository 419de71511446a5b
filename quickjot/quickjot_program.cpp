/*
 * Runs the notepad from its first start until the PC is switched off. Run builds the notepad and
 * the kernel on a stored copy of the process context, settles colours and save directory, and
 * stops early if a resident copy answers. Otherwise it loads the settings, tests the directory and
 * hands RunPopup to the kernel as the pop-up routine. Going resident ends Run from inside
 * InstallResident, so everything needed later must be set before that call. PoweringOff uses the
 * same objects unless the unload dialog has marked them as gone.
 */
#include "quickjot/quickjot_program.h"

#include <cstdio>

#include "platform/bios/bios_calls.h"
#include "platform/dos/dos_calls.h"
#include "quickjot/notepad.h"
#include "quickjot/resident_kernel.h"
#include "quickjot/save_directory.h"
#include "quickjot/unload_dialog.h"

namespace quickjot {

namespace dos = pc::dos;

namespace {
constexpr uint8_t kHotKeyShifts = 0x08;  // Alt alone
constexpr uint8_t kHotKeyScan = 0x31;    // N
// A resident copy answers INT 16h with AX = kCheckCode by putting kAnswer in AX. Run passes the
// same pair to the check and to the installation, or a second start would not find the first.
constexpr uint16_t kCheckCode = 0x6900;
constexpr uint16_t kAnswer = 0x5345;
constexpr uint16_t kNotRunningResident = 1;
constexpr int kBoxLeft = 20, kBoxRight = 59;

// Where the hooks' code and the search record go: in the program's own block, past the PSP and
// the transfer buffer.
uint16_t ResidentDataSegment(const dos::ProcessContext& context, uint16_t block_paragraphs) {
  // A segment times 16 is a linear address: PSP 1000h starts at 10000h, and skipping the 100h-byte
  // PSP gives segment 1010h.
  uint32_t block_start = uint32_t{context.psp} << 4;
  uint32_t block_end = block_start + (uint32_t{block_paragraphs} << 4);
  uint32_t buffer_end = context.transfer_buffer.Linear() + dos::ProcessContext::kTransferBufferSize;
  uint32_t start = block_start + 0x100;
  // The area moves behind the transfer buffer only if 200h bytes of the block remain there;
  // otherwise it stays directly after the PSP.
  if (buffer_end > start && buffer_end + 0x200 <= block_end) start = buffer_end;
  return static_cast<uint16_t>((start + 15) >> 4);
}
}  // namespace

QuickjotProgram::QuickjotProgram() = default;
QuickjotProgram::~QuickjotProgram() = default;

void QuickjotProgram::ShowInstallationScreen() {
  Screen& screen = notepad_->screen();
  const ColourSet& colours = notepad_->colours();
  kit::ScreenWriter& writer = screen.writer();
  writer.FillRect({1, 1, 25, 80}, ' ', 0x07);
  writer.DrawFrame({4, kBoxLeft, 15, kBoxRight}, kit::kDoubleFrame, colours.Normal());
  writer.FillRect({5, kBoxLeft + 1, 14, kBoxRight - 1}, ' ', colours.Normal());
  screen.CentreText(6, kBoxLeft, kBoxRight, "Quickjot", colours.brightForeground,
                    colours.background);
}

// Creating and deleting a file shows that the directory exists and accepts writes. Run calls this
// with critical errors quieted, so a drive that is not ready makes Create fail instead of raising
// a prompt.
bool QuickjotProgram::ProbeSaveDirectory() {
  std::string probe = notepad_->saveDirectory() + "temptest.$$$";
  dos::Result<uint16_t> created = dos::Create(*context_, probe);
  if (!created.ok()) return false;
  dos::Close(*context_, created.value);
  notepad_->DeleteFiles(probe);
  return true;
}

int QuickjotProgram::Run(dos::ProcessContext& context) {
  context_.emplace(context);
  notepad_ = std::make_unique<Notepad>(*context_);
  uint16_t data_segment = ResidentDataSegment(*context_, MemoryParagraphs());
  notepad_->SetFindRecordAddress({data_segment, 0x0000});
  // The search record sits at offset 0 and the hook code at 100h of the same segment, so the
  // record's 43 bytes stay clear of the hooks.
  kernel_ = std::make_unique<ResidentKernel>(*context_, pc::FarPtr{data_segment, 0x0100});

  Screen& screen = notepad_->screen();
  ColourSet& colours = notepad_->colours();
  screen.DetectDisplay();
  if (!screen.IsColourDisplay()) colours = ColourSet::Monochrome();
  notepad_->window().ComputeTextArea();

  char drive = static_cast<char>('A' + dos::CurrentDrive(*context_));
  dos::Result<std::string> directory = dos::CurrentDirectory(*context_, 0);
  InstallOptions options = ChooseSaveDirectory(drive, directory.ok() ? directory.value : "",
                                               SplitArguments(context.command_tail));
  // The option is applied after display detection, so it can force monochrome on a colour display
  // but never the reverse.
  if (options.monochrome) colours = ColourSet::Monochrome();
  notepad_->saveDirectory() = options.saveDirectory;

  ShowInstallationScreen();
  auto centre = [&](int row, std::string_view text) {
    screen.CentreText(row, kBoxLeft, kBoxRight, text, colours.brightForeground, colours.background);
  };
  // This test comes before any interrupt vector is changed, so a second start can leave without
  // cleaning up.
  if (ResidentKernel::IsInstalled(context.machine, kCheckCode, kAnswer)) {
    centre(12, "Quickjot is already active.");
    centre(13, "Press ALT-N to call it up.");
    screen.SetCursor({22, 1});
    return kNotRunningResident;
  }

  kernel_->QuietCriticalErrors(true);
  notepad_->LoadSettings();
  notepad_->ClearNote();
  // Must follow ClearNote: it records the empty note as the one on disk, against which later
  // changes are judged.
  notepad_->NoteIsKept();
  bool writable = ProbeSaveDirectory();
  kernel_->QuietCriticalErrors(false);
  if (!writable) {
    screen.writer().DrawFrame({17, 10, 20, 69}, kit::kDoubleFrame, colours.Alert());
    screen.writer().FillRect({18, 11, 19, 68}, ' ', colours.Alert());
    screen.CentreText(18, 15, 64, "WARNING:  Save directory is missing or unwriteable:",
                      colours.brightForeground, colours.alertBackground);
    screen.CentreText(19, 15, 64, std::string_view(notepad_->saveDirectory()).substr(0, 58),
                      colours.brightForeground, colours.alertBackground);
  }

  centre(12, "Quickjot is now active.");
  centre(13, "Press ALT-N to call it up.");
  screen.SetCursor({22, 1});
  notepad_->SetUnloadDialog([this] {
    return ConfirmUnload(*notepad_, [this] {
      // Outcome 0 means the memory has been released. unloaded_ then keeps PoweringOff away from
      // the notepad's files.
      const int outcome = kernel_->UnloadResident();
      unloaded_ = outcome == 0;
      return outcome;
    });
  });
  // On success this call does not return, since the process ends resident inside it. The lines
  // below therefore run only on failure, and the success message has to be drawn beforehand.
  int error = kernel_->InstallResident(
      kHotKeyShifts, kHotKeyScan, [this] { notepad_->RunPopup(); }, kCheckCode, kAnswer);

  screen.writer().FillRect({15, kBoxLeft + 1, 16, kBoxRight - 1}, ' ', colours.Normal());
  centre(15, "Unable to activate Quickjot.");
  char code_text[32];
  std::snprintf(code_text, sizeof code_text, "Error code is # %i.", error);
  centre(16, code_text);
  screen.SetCursor({22, 1});
  return kNotRunningResident;
}

void QuickjotProgram::PoweringOff() {
  // There is nothing to save if Run never built the notepad or the user has unloaded it.
  if (!notepad_ || unloaded_) return;
  // The note may have been interrupted anywhere, the foreground program in the middle of a DOS
  // call: the notepad's files are its own process's, and a disk error must not ask anyone.
  dos::SetPsp(*context_, context_->psp);
  kernel_->QuietCriticalErrors(true);
  notepad_->KeepUnsavedNote();
}

void AddQuickjot(dos::ProgramTable& programs) {
  // Each factory call makes a separate program object, so a second run learns of the first only
  // through the INT 16h check.
  programs.Add(kProgramFile, [] { return std::make_unique<QuickjotProgram>(); });
}

}  // namespace quickjot
