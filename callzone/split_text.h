#pragma once
// Breaks a sentence into at most three screen lines: after a separator that comes before the width
// limit, else after the last blank before it; an over-long rest is split again after its first "&".
// Callers print line 1 where the cursor stands and lines 2 and 3, when not empty, below it.

#include <string>

namespace callzone {

struct SplitLines {
  std::string line1;
  std::string line2;
  std::string line3;
};

SplitLines SplitText(const std::string& text, char separator, int width);

}  // namespace callzone
