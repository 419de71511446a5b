#pragma once
// The prompt's line input, as DOS's line input and the resident command-line editor of the day
// gave it: typing, Backspace (and Left), Esc to wipe the line, F1 (and Right) to copy the next
// character of the last line, F3 to copy the rest of it, Up and Down through the lines typed
// before, Enter. Keys come through DOS (int 21h 08h, which waits the DOS way, with InDOS set and
// int 28h issued, and checks Ctrl-C), the echo goes to standard output.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/dos/program.h"

namespace pc::command {

class LineHistory {
 public:
  static constexpr size_t kKept = 32;
  void Add(const std::string& line);
  const std::vector<std::string>& lines() const { return lines_; }
  // The last line typed: what F1 and F3 copy from.
  std::string last() const { return lines_.empty() ? std::string() : lines_.back(); }

 private:
  std::vector<std::string> lines_;  // oldest first
};

// Reads a line of at most `limit` characters (a key past it beeps) and adds it to the history.
// Ctrl-C or Ctrl-Break do not return: DOS prints ^C and calls int 23h.
std::string ReadCommandLine(dos::ProcessContext& context, LineHistory& history, size_t limit = 127);

}  // namespace pc::command
