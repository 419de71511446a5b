#pragma once
// The interpreter's int 28h hook. It goes in before the interpreter runs anything, so that a
// program started from it that stays resident hooks on top of it and finds it among the vectors
// as they were when it loaded. It chains first, then does the interpreter's idle work, but only
// for DOS's own wait in the interpreter's process: never nested inside itself, and never while
// another process is current (a resident program that popped up further up the chain and waits
// for keys there issues int 28h too, and its screen must be left alone).

#include <functional>
#include <memory>

#include "platform/dos/program.h"
#include "platform/machine/far_ptr.h"

namespace pc::command {

class IdleHook {
 public:
  // Hooks int 28h with native code at `address`, inside the interpreter's own memory.
  IdleHook(dos::ProcessContext& context, FarPtr address);
  // Unhooks when nobody has hooked int 28h since; otherwise the hook stays, only chaining.
  ~IdleHook();
  IdleHook(const IdleHook&) = delete;
  IdleHook& operator=(const IdleHook&) = delete;

  // What to do at each idle call that is the interpreter's own; empty for nothing.
  void SetWork(std::function<void()> work);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace pc::command
