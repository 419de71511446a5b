#include "platform/frontend/headless/headless_front_end.h"

namespace pc {

void HeadlessFrontEnd::Poll(std::vector<InputEvent>& into) {
  while (!input_.empty()) {
    into.push_back(input_.front());
    input_.pop_front();
  }
}

void HeadlessFrontEnd::Wait(WaitReason reason, uint64_t deadline) {
  if (!input_.empty()) return;
  if (reason == WaitReason::kInput && input_wait_) {
    uint64_t before = now_;
    input_wait_(deadline);
    if (!input_.empty() || now_ != before) return;
  }
  // Nothing runs by time before input comes: the clock stands still.
  if (deadline != kNoDeadline) AdvanceTo(deadline);
}

}  // namespace pc
