#pragma once
// The column of four option buttons.

#include "installer/session.h"

namespace installer {

// Lets the user choose an option, starting on (and keeping) the state's current option: Tab,
// Down and Up move, Enter chooses, Esc or the right button chooses "Return to Main Menu", a left
// click on a button's row chooses that option and one on the exit spot returns. 1 to 4.
int MainOptions(Session& session);

}  // namespace installer
