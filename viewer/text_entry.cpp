/*
 * Puts a question on one screen row and hands the typed answer back to the browser. Both
 * procedures it installs share one routine, which saves the row, runs the kit's editor on it and
 * restores it before looking at the answer.
 */
#include "viewer/text_entry.h"

#include "kit/keyboard.h"
#include "kit/line_editor.h"
#include "kit/sound.h"

namespace viewer {

namespace {

constexpr int kPromptRow = 25;
constexpr kit::ColourPair kPromptColours{0x1E, 0x0F};
constexpr kit::ColourPair kFieldColours{0x70, 0x70};
constexpr kit::ColourPair kControlColours{0x74, 0x0F};

bool AskOnPromptLine(TextBrowser& browser, std::string_view prompt, int max_length,
                     std::string& text) {
  kit::ScreenWriter& screen = browser.screen();
  // Declared before the save and destroyed on return, so its scope covers every read and write of
  // the row, the restore included.
  kit::PointerHidden hidden(browser.mouse());
  const kit::Rect row{kPromptRow, 1, kPromptRow, screen.columns()};
  std::vector<pc::Cell> beneath = screen.Save(row);
  screen.Fill(kPromptRow, 1, screen.columns(), ' ', screen.Choose(kPromptColours));
  pc::ProgramMachine& machine = browser.context().machine;
  kit::PromptedLine line{.row = kPromptRow,
                         .column = 2,
                         .prompt = std::string(prompt),
                         .prompt_attribute = screen.Choose(kPromptColours),
                         .field_attribute = screen.Choose(kFieldColours),
                         .control_attribute = screen.Choose(kControlColours),
                         .max_length = max_length};
  std::optional<std::string> answer = kit::EditPromptedLine(
      screen, line, text, [&machine] { return kit::ReadKey(machine); },
      [&machine] { kit::ErrorBeep(machine); });
  screen.Restore(row, beneath);
  screen.HideCursor();
  // A refused question leaves the caller's text as it was; the row is already back on either path.
  if (!answer) return false;
  text = *answer;
  return true;
}

}  // namespace

// Both lambdas hold the browser by reference, so it must still exist whenever they are called.
void InstallTextEntry(TextBrowser& browser) {
  browser.SetEditTextProc(
      [&browser](uint16_t, std::string_view prompt, std::array<uint8_t, 2>, int max_length,
                 std::string& text) { return AskOnPromptLine(browser, prompt, max_length, text); });
  // The default extension is ignored here: a name typed without one comes back without one.
  browser.SetEditNameProc([&browser](uint16_t, std::string_view prompt, std::array<uint8_t, 4>,
                                     int max_length, std::string_view, std::string& name) {
    return AskOnPromptLine(browser, prompt, max_length, name);
  });
}

}  // namespace viewer
