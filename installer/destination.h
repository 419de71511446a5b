#pragma once
// The destination: the path prompt, the check that the directory exists, and its creation.

#include <string>

#include "installer/session.h"

namespace installer {

// The path prompt on row 21 with the help line changed for it: the text offered is `path`, a
// printable first key starts on an empty field, Enter accepts (true, `path` holds the answer),
// Esc abandons (false, `path` unchanged). Row 21 is cleared and the menu help line comes back
// centred either way.
bool EnterPath(Session& session, std::string& path);

// Checks the state's destination path: one final backslash is removed (and stays removed); a bare
// drive ("C:") and an existing directory are accepted; otherwise " Path Not Found! " and
// "Make new path? " [Y]: Y (or Enter) makes the path and accepts whether or not that worked, N
// refuses. The message rows are cleared afterwards.
bool CheckDestination(Session& session);

// The path prompt, its answer stored, and the check, as both copying options begin.
bool AskDestination(Session& session);

}  // namespace installer
