#include "installer/menu_input.h"

namespace installer {

MenuInput ReadMenuInput(Session& session) {
  kit::Mouse* mouse = session.pointer();
  if (mouse) mouse->Show();
  kit::KeyOrButton read = kit::ReadKeyOrButton(session.context.machine, mouse);
  if (mouse) mouse->Hide();
  uint16_t code = read.code;
  if (code & 0xFF) code &= 0xFF;  // a character key counts by its character alone
  return {code, read.row, read.column};
}

}  // namespace installer
