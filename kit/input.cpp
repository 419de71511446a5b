#include "kit/input.h"

#include "platform/bios/bios_calls.h"

namespace kit {

namespace {
// The next key, or the next mouse event that `wanted` takes; the others are passed over.
template <typename Wanted>
KeyOrMouse Read(pc::ProgramMachine& machine, Mouse* mouse, Wanted wanted) {
  for (;;) {
    if (mouse) {
      while (std::optional<MouseEvent> event = mouse->TakeEvent()) {
        if (wanted(event->key)) return {event->key, event->cell};
      }
    }
    // An empty peek lets the PC idle until the next tick or input, mouse events included.
    if (pc::bios::PeekKey(machine)) return {Key::FromWord(pc::bios::ReadKey(machine))};
  }
}
}  // namespace

KeyOrMouse ReadKeyOrMouse(pc::ProgramMachine& machine, Mouse* mouse) {
  return Read(machine, mouse, [](Key) { return true; });
}

KeyOrMouse ReadKeyOrButton(pc::ProgramMachine& machine, Mouse* mouse) {
  return Read(machine, mouse, [](Key event) {
    return event == mouse_code::kLeftPressed || event == mouse_code::kRightPressed;
  });
}

}  // namespace kit
