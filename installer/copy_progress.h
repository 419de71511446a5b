#pragma once
// The progress of one large file's copy on row 21, updated as the percentage changes.

#include <cstdint>
#include <string>

#include "kit/screen_writer.h"

namespace installer {

// " Copying NAME  42% " for `copied` bytes of `size` (at most 100%).
std::string ProgressText(const std::string& name, uint64_t copied, int64_t size);

class CopyProgressLine {
 public:
  CopyProgressLine(kit::ScreenWriter& screen, std::string name, int64_t size)
      : screen_(screen), name_(std::move(name)), size_(size) {}
  void Show(uint64_t copied);
  // Clears the row once the file is done, if anything was shown.
  void Finish();

 private:
  kit::ScreenWriter& screen_;
  std::string name_;
  int64_t size_;
  std::string shown_;
};

}  // namespace installer
