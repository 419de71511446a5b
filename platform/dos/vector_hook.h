#pragma once
// A native handler on an interrupt vector for as long as the object lives, hooked the way programs
// of the time hook one: the code is put at an address in the program's own memory, the old vector
// is read with 35h and kept for chaining, and the new one is set with 25h. Removing it puts the old
// vector back (straight into the table, so that it is safe in a destructor) when the vector still
// points here. When someone hooked the vector since (and so
// chains to this address), the code stays behind as a plain link to the old vector, so that their
// chain does not break.

#include <cstdint>
#include <functional>

#include "platform/dos/program.h"
#include "platform/machine/far_ptr.h"
#include "platform/machine/registers.h"

namespace pc::dos {

using HookHandler = std::function<void(Registers&)>;

class VectorHook {
 public:
  VectorHook(ProcessContext& context, uint8_t vector, FarPtr address, HookHandler handler);
  ~VectorHook() { Remove(); }
  VectorHook(const VectorHook&) = delete;
  VectorHook& operator=(const VectorHook&) = delete;

  // What the vector pointed to before; the handler chains with Chain.
  FarPtr previous() const { return previous_; }
  void Chain(Registers& regs) const;

  // Unhooks now. True when the old vector is back and the address holds no code any more; false
  // when it stays as a link (or was removed already).
  bool Remove();

 private:
  ProcessContext& context_;
  uint8_t vector_;
  FarPtr address_;
  FarPtr previous_;
  bool hooked_ = true;
};

}  // namespace pc::dos
