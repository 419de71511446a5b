/*
 * Wraps one blocking read in showing and hiding the pointer, so menus can redraw without it.
 */
#include "installer/menu_input.h"

namespace installer {

kit::KeyOrMouse ReadMenuInput(Session& session) {
  kit::Mouse* mouse = session.pointer();
  if (mouse) mouse->Show();
  kit::KeyOrMouse read = kit::ReadKeyOrButton(session.context.machine, mouse);
  if (mouse) mouse->Hide();
  return read;
}

}  // namespace installer
