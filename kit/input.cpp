#include "kit/input.h"

#include "platform/bios/bios_calls.h"

namespace kit {

KeyOrMouse ReadKeyOrMouse(pc::ProgramMachine& machine, Mouse* mouse) {
  for (;;) {
    if (mouse) {
      if (std::optional<MouseEvent> event = mouse->TakeEvent())
        return {event->code, true, event->column, event->row};
    }
    // An empty peek lets the PC idle until the next tick or input, mouse events included.
    if (pc::bios::PeekKey(machine)) return {Key::FromWord(pc::bios::ReadKey(machine))};
  }
}

KeyOrButton ReadKeyOrButton(pc::ProgramMachine& machine, Mouse* mouse) {
  for (;;) {
    if (mouse) {
      while (std::optional<MouseEvent> event = mouse->TakeEvent()) {
        if (event->code == mouse_code::kLeftPressed)
          return {kLeftButtonPress, event->column, event->row};
        if (event->code == mouse_code::kRightPressed)
          return {kRightButtonPress, event->column, event->row};
      }
    }
    if (pc::bios::PeekKey(machine)) return {pc::bios::ReadKey(machine)};
  }
}

}  // namespace kit
