#pragma once
// While one of these lives, DOS's "Abort, Retry, Fail?" (a write-protected disk, a printer that
// gave up) still asks the user, on the console over the program's screen, and every cell of the
// screen is put back (the mouse pointer as it was) once the answer lets the program go on: Retry,
// Ignore, Fail. Abort ends the program, and DOS's lines stay for whoever draws next.

#include <vector>

#include "kit/mouse.h"
#include "kit/screen_writer.h"
#include "platform/dos/vector_hook.h"

namespace kit {

class ScreenKeptAtCriticalErrors {
 public:
  // The handler's code goes to `code`, an address in the program's own memory.
  ScreenKeptAtCriticalErrors(pc::dos::ProcessContext& context, ScreenWriter& screen, Mouse* mouse,
                             pc::FarPtr code);
  ScreenKeptAtCriticalErrors(const ScreenKeptAtCriticalErrors&) = delete;
  ScreenKeptAtCriticalErrors& operator=(const ScreenKeptAtCriticalErrors&) = delete;

 private:
  void AskKeepingScreen(pc::Registers& regs);

  ScreenWriter& screen_;
  Mouse* mouse_;
  pc::dos::VectorHook hook_;
};

}  // namespace kit
