/*
 * Keeps a table of line starts, strictly rising in both line and position, which is what lets
 * either lookup use a binary search.
 */
#include "viewer/line_checkpoints.h"

#include <algorithm>

namespace viewer {

void LineCheckpoints::Clear() {
  starts_.clear();
  spacing_ = 16;
}

void LineCheckpoints::Add(LineStart start) {
  if (!starts_.empty() &&
      (start.line <= starts_.back().line || start.position <= starts_.back().position)) {
    return;
  }
  // Keeping the even indexes leaves 4096 of 8192 entries, the first among them; doubling the
  // spacing, say from 16 pages to 32, makes later checkpoints as sparse as those kept.
  if (starts_.size() == kCapacity) {
    size_t kept = 0;
    for (size_t i = 0; i < starts_.size(); i += 2) starts_[kept++] = starts_[i];
    starts_.resize(kept);
    spacing_ *= 2;
  }
  starts_.push_back(start);
}

std::optional<LineStart> LineCheckpoints::Before(int64_t line) const {
  auto after = std::upper_bound(starts_.begin(), starts_.end(), line,
                                [](int64_t n, const LineStart& start) { return n < start.line; });
  if (after == starts_.begin()) return std::nullopt;
  return *(after - 1);
}

std::optional<LineStart> LineCheckpoints::BeforePosition(FilePos position) const {
  auto after =
      std::upper_bound(starts_.begin(), starts_.end(), position,
                       [](FilePos p, const LineStart& start) { return p < start.position; });
  if (after == starts_.begin()) return std::nullopt;
  return *(after - 1);
}

}  // namespace viewer
