/*
 * Cuts a note line's trailing blanks down in place and zeroes the rest of its array.
 */
#include "quickjot/note_buffer.h"

namespace quickjot {

void TrimLine(NoteLine& line) {
  int length = TextLength(line);
  int last = length - 1;
  while (last >= 0 && line[last] == ' ') --last;
  int keep = 1;
  if (last < 0 || line[last] == '.' || line[last] == '!' || line[last] == '?') keep = 2;
  // The blanks kept are counted from the last character: "so   " ends at 3 with one blank, "so.
  // " at 5 with two.
  int end = std::min(length, last + 1 + keep);
  for (int i = end; i < kLineBytes; ++i) line[i] = '\0';
}

}  // namespace quickjot
