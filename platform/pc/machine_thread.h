#pragma once
// Runs code "inside" a headless PC on a thread of its own and hands control back and forth with
// the test, like a coroutine: exactly one side runs at a time, so everything stays deterministic.
// The PC side gives control back whenever the running code waits for input with nothing queued.

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/frontend/headless/headless_front_end.h"

namespace pc {

class MachineThread {
 public:
  explicit MachineThread(HeadlessFrontEnd& front_end);
  ~MachineThread();  // the body must have finished (see HeadlessPc, which powers the PC off)

  // Starts `body` and returns when it first waits for input or ends.
  void Start(std::function<void()> body);
  // Lets the PC run until it waits for input again with nothing queued, or ends.
  void RunUntilIdle();
  // Lets the PC run while `micros` of virtual time pass (it may wait for input meanwhile), then
  // until it is idle.
  void RunFor(uint64_t micros);

  bool finished() const { return finished_; }
  // The exception the body ended with, if any (rethrown by Rethrow).
  void RethrowFailure();

 private:
  void OnInputWait(uint64_t deadline);
  void HandOverToTest();  // PC side
  void HandOverToPc();    // test side

  HeadlessFrontEnd& front_end_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool pc_running_ = false;
  bool finished_ = false;
  uint64_t run_until_ = 0;  // virtual time before which input waits just let time pass
  std::exception_ptr failure_;
};

}  // namespace pc
