/*
 * Formats a file's copy progress as a percentage and keeps the message row in step with it.
 */
#include "installer/copy_progress.h"

#include <algorithm>

#include "installer/messages.h"
#include "installer/screen_layout.h"

namespace installer {

std::string ProgressText(const std::string& name, uint64_t copied, int64_t size) {
  // 50 of 200 bytes give 25; a size of zero or less gives 100, which avoids dividing by zero.
  uint64_t percent =
      size > 0 ? std::min<uint64_t>(copied * 100 / static_cast<uint64_t>(size), 100) : 100;
  return " Copying " + name + "  " + std::to_string(percent) + "% ";
}

void CopyProgressLine::Finish() {
  if (!shown_.empty()) ClearMessageRow(screen_, kSecondMessageRow);
  shown_.clear();
}

void CopyProgressLine::Show(uint64_t copied) {
  std::string text = ProgressText(name_, copied, size_);
  if (text == shown_) return;
  shown_ = text;
  WriteMessage(screen_, kSecondMessageRow, text);
}

}  // namespace installer
