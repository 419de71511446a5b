#pragma once
// A scrolling view of the lines of a help text: Up, Down, Home, End; Enter or Esc leave it.

#include <optional>
#include <string>
#include <vector>

#include "callzone/session.h"

namespace callzone {

struct PagerLayout {
  int top;
  int left;   // lines are drawn from column left - 2
  int width;  // cells of each row, the leading blank included: width - 1 characters show
  int visible;
  bool clock;
};

// lines[1..count] are shown (lines[0] is not). Returns the first line shown at Enter, nothing for
// Esc. Rows past the end of a short text are blank.
std::optional<int> TextPager(Session& session, const PagerLayout& layout, int count,
                             const std::vector<std::string>& lines);

}  // namespace callzone
