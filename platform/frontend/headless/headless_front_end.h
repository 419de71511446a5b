#pragma once
// A front end without a terminal: virtual, deterministic time; input that a script queues; the
// speaker's tones kept in a log. Used by the tests and by anyone scripting the programs.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/machine/frontend.h"

namespace pc {

struct ToneEvent {
  uint64_t at = 0;     // virtual microseconds
  uint32_t hertz = 0;  // 0 = the speaker went silent
  bool operator==(const ToneEvent&) const = default;
};

class HeadlessFrontEnd : public FrontEnd {
 public:
  // 12 February 1992, 10:00:00, counted as local time.
  static constexpr int64_t kDefaultStart = 697888800;

  explicit HeadlessFrontEnd(int64_t local_time_at_start = kDefaultStart)
      : local_start_(local_time_at_start) {}

  // FrontEnd
  uint64_t Now() override { return now_; }
  int64_t LocalTimeAtStart() override { return local_start_; }
  void Poll(std::vector<InputEvent>& into) override;
  void Wait(WaitReason reason, uint64_t deadline) override;
  void Present(const DisplayView&) override {}
  void Speaker(uint32_t hertz) override { tones_.push_back({now_, hertz}); }
  void Shutdown(const DisplayView& display) override { last_screen_ = display; }
  void WaitingForDisk(std::optional<char> drive) override { waiting_for_disk_ = drive; }

  // Input the machine takes at its next instruction boundary.
  void Queue(InputEvent event) { input_.push_back(event); }
  bool HasQueuedInput() const { return !input_.empty(); }

  // Called when the running code waits for input and nothing is queued. It may queue input,
  // let time pass or hand control to someone else; when it does nothing, time runs on to the
  // deadline. Without it the virtual clock simply runs on.
  void OnInputWait(std::function<void(uint64_t deadline)> hook) { input_wait_ = std::move(hook); }

  void AdvanceTo(uint64_t time) {
    if (time > now_) now_ = time;
  }

  const std::vector<ToneEvent>& tones() const { return tones_; }
  void ClearTones() { tones_.clear(); }
  const DisplayView& last_screen() const { return last_screen_; }
  // The floppy drive the PC waits for a disk in, as the machine last said; nothing when it does
  // not wait for one.
  std::optional<char> waiting_for_disk() const { return waiting_for_disk_; }

 private:
  uint64_t now_ = 0;
  int64_t local_start_;
  std::deque<InputEvent> input_;
  std::function<void(uint64_t)> input_wait_;
  std::vector<ToneEvent> tones_;
  DisplayView last_screen_;
  std::optional<char> waiting_for_disk_;
};

}  // namespace pc
