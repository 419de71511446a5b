#pragma once

#include <functional>

#include "quickjot/notepad.h"

namespace quickjot {

// Asks "Terminate Quickjot?"; on Y tries `unload_resident` (0 = gone). True when the notepad has
// left memory and the editor must end.
bool ConfirmUnload(Notepad& notepad, const std::function<int()>& unload_resident);

}  // namespace quickjot
