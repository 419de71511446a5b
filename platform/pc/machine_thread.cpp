/*
 * Passes control between two threads through pc_running_, guarded by the mutex: each side sets it
 * for the other, notifies, and sleeps until it flips back. The PC side gives way inside the front
 * end's input wait, once virtual time has reached run_until_, or when the body ends.
 */
#include "platform/pc/machine_thread.h"

namespace pc {

MachineThread::MachineThread(HeadlessFrontEnd& front_end) : front_end_(front_end) {
  front_end_.OnInputWait([this](uint64_t deadline) { OnInputWait(deadline); });
}

MachineThread::~MachineThread() {
  if (thread_.joinable()) thread_.join();
  front_end_.OnInputWait(nullptr);
}

void MachineThread::Start(std::function<void()> body) {
  {
    std::lock_guard lock(mutex_);
    // Set before the thread exists, so the wait at the end of Start cannot return before the body
    // has run.
    pc_running_ = true;
  }
  thread_ = std::thread([this, body = std::move(body)] {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return pc_running_; });
    }
    try {
      body();
    } catch (...) {
      failure_ = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    finished_ = true;
    pc_running_ = false;
    changed_.notify_all();
  });
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !pc_running_; });
}

void MachineThread::RunUntilIdle() { RunFor(0); }

void MachineThread::RunFor(uint64_t micros) {
  // With the body ended, nobody would be left to hand control back.
  if (finished_) return;
  run_until_ = front_end_.Now() + micros;
  HandOverToPc();
}

void MachineThread::RethrowFailure() {
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void MachineThread::OnInputWait(uint64_t deadline) {
  if (front_end_.Now() >= run_until_) HandOverToTest();
  // The test may have queued input during the handover; it is delivered before time moves.
  if (front_end_.HasQueuedInput()) return;
  uint64_t now = front_end_.Now();
  // With run_until_ at 7000, a deadline of 9000 advances only to 7000, and the next wait hands
  // over.
  if (now < run_until_) front_end_.AdvanceTo(deadline < run_until_ ? deadline : run_until_);
}

void MachineThread::HandOverToTest() {
  std::unique_lock lock(mutex_);
  pc_running_ = false;
  changed_.notify_all();
  changed_.wait(lock, [this] { return pc_running_; });
}

void MachineThread::HandOverToPc() {
  std::unique_lock lock(mutex_);
  pc_running_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return !pc_running_; });
}

}  // namespace pc
