#pragma once
// The list of the programs on the right of the panel: entries 3 to ProgramCount.

#include "installer/session.h"

namespace installer {

// The list at rest: a sunken frame and every title in the panel's colour.
void DrawProgramList(Session& session);

// Raises the frame and lets the user pick a program, starting on (and keeping) the state's
// current pick: Tab, Down and Up move and wrap, Enter picks, a left click on a title picks it;
// Esc, the right button or a click on the exit spot cancel (0), and the next pick starts at the
// first entry again. The frame stays raised for the caller to redraw.
int PickProgram(Session& session);

}  // namespace installer
