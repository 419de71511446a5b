#pragma once
// The interpreter's int 09h hook: it notes which shift keys were held when each key word went into
// the BIOS buffer. The word itself does not say (Alt-N and Alt-Shift-N are both 3100h), and by the
// time the interpreter reads it the shift keys are usually up again, so the flags at reading time
// would lose Shift and Ctrl. Like the idle hook it goes in before the interpreter runs anything,
// so a resident program started from it hooks on top and can still unhook itself.

#include <cstdint>
#include <map>
#include <utility>

#include "platform/dos/program.h"
#include "platform/dos/vector_hook.h"
#include "platform/machine/far_ptr.h"

namespace pc::command {

class KeyShiftHook {
 public:
  // Hooks int 09h with native code at `address`, inside the interpreter's own memory.
  KeyShiftHook(dos::ProcessContext& context, FarPtr address);

  // The buffer slot of the key read next (its offset in segment 40h): note it before the read.
  uint16_t NextSlot() const;
  // The shift flags (0040:0017) as they were when the key now read from `slot` was typed; the
  // flags as they are now for a key stored there some other way (int 16h 05h).
  uint8_t FlagsTypedWith(uint16_t slot) const;

 private:
  void OnKey(Registers& regs);
  uint16_t Read16(uint16_t offset) const;

  ProgramMachine& machine_;
  // By buffer slot: the word stored there and the shift flags it came with.
  std::map<uint16_t, std::pair<uint16_t, uint8_t>> typed_;
  dos::VectorHook hook_;  // last: unhooked first
};

}  // namespace pc::command
