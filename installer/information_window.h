#pragma once
// Option 1, "Information": programs picked one after another, each shown in a window with its
// main file, size, adapters, input and output, and its associated files.

#include "installer/session.h"

namespace installer {

// Shows the window for catalogue entry `index`, waits for a key or button, and puts the screen
// beneath it back; the red bar shows "COPY" again.
void ShowProgramInfo(Session& session, int index);

// Picks and shows until the pick list is cancelled, then redraws the list at rest.
void InformationLoop(Session& session);

}  // namespace installer
