#pragma once
// While one of these lives, a DOS critical error (a write-protected or missing disk) fails the
// call that met it instead of asking "Abort, Retry, Fail?" over the program's screen: the program
// sees an ordinary error and says itself what went wrong.

#include "platform/dos/program.h"
#include "platform/machine/far_ptr.h"

namespace callzone {

class FailingCriticalErrors {
 public:
  explicit FailingCriticalErrors(pc::dos::ProcessContext& context);
  ~FailingCriticalErrors();
  FailingCriticalErrors(const FailingCriticalErrors&) = delete;
  FailingCriticalErrors& operator=(const FailingCriticalErrors&) = delete;

 private:
  pc::dos::ProcessContext& context_;
  pc::FarPtr handler_;
  pc::FarPtr previous_;
};

}  // namespace callzone
