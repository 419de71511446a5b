#pragma once
// Start-up, the main command loop with its running clock line, and the exit.

#include "callzone/session.h"

namespace callzone {

// Runs the program from its title screen to its end; the result is the exit code.
int RunCallzone(Session& session);

}  // namespace callzone
