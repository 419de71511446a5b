#pragma once
// The interpreter's int 09h hook: it notes which shift keys were held when each key word went into
// the BIOS buffer. The word itself does not say (Alt-N and Alt-Shift-N are both 3100h), and by the
// time the interpreter reads it the shift keys are usually up again, so the flags at reading time
// would lose Shift and Ctrl. Like the idle hook it goes in before the interpreter runs anything,
// so a resident program started from it hooks on top and can still unhook itself.

#include <cstdint>
#include <memory>

#include "platform/dos/program.h"
#include "platform/machine/far_ptr.h"

namespace pc::command {

class KeyShiftHook {
 public:
  // Hooks int 09h with native code at `address`, inside the interpreter's own memory.
  KeyShiftHook(dos::ProcessContext& context, FarPtr address);
  // Unhooks when nobody has hooked int 09h since; otherwise the hook stays, only chaining.
  ~KeyShiftHook();
  KeyShiftHook(const KeyShiftHook&) = delete;
  KeyShiftHook& operator=(const KeyShiftHook&) = delete;

  // The buffer slot of the key read next (its offset in segment 40h): note it before the read.
  uint16_t NextSlot() const;
  // The shift flags (0040:0017) as they were when the key now read from `slot` was typed; the
  // flags as they are now for a key stored there some other way (int 16h 05h).
  uint8_t FlagsTypedWith(uint16_t slot) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace pc::command
