#pragma once
// What the two menus read: a key, or a press of the left or the right button with the pointer's
// cell (kit::ReadKeyOrButton).

#include "installer/session.h"
#include "kit/input.h"

namespace installer {

// Shows the pointer while it waits, and hides it again before returning.
kit::KeyOrMouse ReadMenuInput(Session& session);

}  // namespace installer
