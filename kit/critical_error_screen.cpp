/*
 * Hooks DOS's critical-error interrupt: the handler saves the screen's cells, chains the call so
 * that the user is asked, and writes the cells back unless the answer in AL is Abort.
 */
#include "kit/critical_error_screen.h"

namespace kit {

namespace {
constexpr uint8_t kCriticalErrorVector = 0x24;
constexpr uint8_t kAbortAnswer = 2;
}  // namespace

ScreenKeptAtCriticalErrors::ScreenKeptAtCriticalErrors(pc::dos::ProcessContext& context,
                                                       ScreenWriter& screen, Mouse* mouse,
                                                       pc::FarPtr code)
    : screen_(screen),
      mouse_(mouse),
      hook_(context, kCriticalErrorVector, code,
            [this](pc::Registers& regs) { AskKeepingScreen(regs); }) {}

void ScreenKeptAtCriticalErrors::AskKeepingScreen(pc::Registers& regs) {
  // Kept without the pointer, which the driver draws into the cells.
  PointerHidden hidden(mouse_);
  const Rect whole{1, 1, screen_.rows(), screen_.columns()};
  const std::vector<pc::Cell> cells = screen_.Save(whole);
  hook_.Chain(regs);
  if (regs.al() == kAbortAnswer) return;
  // Runs while `hidden` still lives, so the pointer comes back only over restored cells.
  screen_.Restore(whole, cells);
}

}  // namespace kit
