#pragma once
// While one of these lives, a DOS critical error (a write-protected or missing disk) fails the
// call that met it instead of asking "Abort, Retry, Fail?" over the program's screen: the program
// sees an ordinary error and says itself what went wrong.

#include "platform/dos/vector_hook.h"

namespace callzone {

class FailingCriticalErrors {
 public:
  explicit FailingCriticalErrors(pc::dos::ProcessContext& context);
  FailingCriticalErrors(const FailingCriticalErrors&) = delete;
  FailingCriticalErrors& operator=(const FailingCriticalErrors&) = delete;

 private:
  pc::dos::VectorHook hook_;
};

}  // namespace callzone
