#pragma once
// Where some lines start, remembered while the whole file is counted, so that going to a line
// afterwards scans only from the nearest one before it. Bounded: when the table is full every
// other checkpoint goes and they are taken half as often.

#include <cstdint>
#include <optional>
#include <vector>

#include "viewer/file_access.h"

namespace viewer {

struct LineStart {
  int64_t line = 1;
  FilePos position = 0;
};

class LineCheckpoints {
 public:
  static constexpr size_t kCapacity = 8192;

  void Clear();
  // Whether a checkpoint is wanted at this page of a count from the file's start.
  bool WantedAt(uint64_t page) const { return page % spacing_ == 0; }
  // Checkpoints come in increasing order; others are ignored.
  void Add(LineStart start);
  // The checkpoint with the highest line number not above `line`.
  std::optional<LineStart> Before(int64_t line) const;
  // The checkpoint with the highest position not above `position`.
  std::optional<LineStart> BeforePosition(FilePos position) const;
  size_t size() const { return starts_.size(); }

 private:
  std::vector<LineStart> starts_;
  uint64_t spacing_ = 16;  // pages between checkpoints
};

}  // namespace viewer
