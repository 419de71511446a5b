// The browser's line and page movement, horizontal scrolling, counting and the display toggles.

#include <algorithm>

#include "viewer/text_browser.h"

namespace viewer {

void TextBrowser::LineUp() {
  if (top_pos_ == 0) return;
  top_pos_ = Prev(top_pos_);
  --top_line_;
  {
    kit::PointerHidden hidden(mouse_);
    screen_.ScrollDown(text_area_, 1, Colour(colour_pair::kText));
    DrawLine(text_area_.top, top_pos_);
  }
  if (bottom_pos_ >= last_pos_) {
    FilePos position = top_pos_;
    for (int row = 1; row < rows(); ++row) position = Next(position);
    bottom_pos_ = position;
  } else {
    bottom_pos_ = Prev(bottom_pos_);
  }
}

void TextBrowser::LineDown() {
  if (hex() && top_line_ == total_lines_) return;
  if (top_pos_ < last_pos_) {
    top_pos_ = Next(top_pos_);
    ++top_line_;
    bottom_pos_ = Next(bottom_pos_);
    kit::PointerHidden hidden(mouse_);
    screen_.ScrollUp(text_area_, 1, Colour(colour_pair::kText));
    DrawLine(text_area_.bottom, bottom_pos_);
  } else if (total_lines_ == 0) {
    total_lines_ = top_line_;
  }
}

void TextBrowser::PageDown() {
  if (top_pos_ >= last_pos_) return;
  FilePos position = top_pos_;
  for (int row = 1; row < rows(); ++row) {
    if (position < last_pos_) {
      position = Next(position);
      ++top_line_;
    }
    if (position >= last_pos_ && total_lines_ == 0) {
      // In hex display the count is the line that holds the last byte, as counting gives it.
      total_lines_ = hex() ? last_pos_ / bytes_per_line() + 1 : top_line_;
    }
  }
  if (hex() && position > last_pos_) {
    top_line_ = last_pos_ / bytes_per_line() + 1;
    top_pos_ = HexLineStart(last_pos_);
  } else {
    top_pos_ = position;
  }
  DrawContents();
}

void TextBrowser::PageUp() {
  if (top_pos_ == 0) return;
  FilePos position = top_pos_;
  for (int row = 1; row < rows() && position > 0; ++row) {
    position = Prev(position);
    --top_line_;
  }
  top_pos_ = position;
  DrawContents();
}

void TextBrowser::Top() {
  if (top_pos_ == 0) return;
  top_pos_ = 0;
  top_line_ = 1;
  DrawContents();
}

void TextBrowser::End(bool last_line_on_top) {
  if (top_pos_ >= last_pos_) return;
  CountLines();
  if (scanner().failed()) return;
  top_pos_ = hex() ? HexLineStart(last_pos_) : last_pos_;
  top_line_ = total_lines_;
  if (last_line_on_top) {
    top_pos_ = Next(Prev(top_pos_));
    return;
  }
  PageUp();
}

void TextBrowser::CountLines() {
  if (total_lines_ != 0) return;
  if (hex()) {
    total_lines_ = last_pos_ / bytes_per_line() + 1;
    return;
  }
  StatusRefresh(true);
  top_pos_ = 0;
  top_line_ = 1;
  LineCount count = scanner().CountAll(checkpoints_);
  if (scanner().failed()) return;
  total_lines_ = count.total_lines;
  regular_ = count.regular;
}

void TextBrowser::ScrollLeft(int columns) {
  if (horiz_offset_ == 0) return;
  horiz_offset_ = std::max(0, horiz_offset_ - columns);
  DrawContents();
}

void TextBrowser::ScrollRight(int columns) {
  if (horiz_offset_ >= kMaxHorizOffset) return;
  horiz_offset_ = std::min(kMaxHorizOffset, horiz_offset_ + columns);
  DrawContents();
}

void TextBrowser::RightEnd() {
  if (top_pos_ >= last_pos_) return;
  int64_t longest = 0;
  FilePos position = top_pos_;
  for (int row = 0; row < rows() && position < last_pos_; ++row) {
    int64_t length = hex() ? (bytes_per_line() == 16 ? 75 : 40)
                           : scanner().LineColumns(position, options_ & browse_option::kExpandTabs);
    longest = std::max(longest, length);
    position = Next(position);
  }
  int64_t beyond = longest - horiz_offset_ - width();
  if (beyond > 0) ScrollRight(static_cast<int>(std::min<int64_t>(beyond, kMaxHorizOffset)));
}

// The forward line holding `position`: its start and number, counted from the nearest checkpoint.
LinePlace TextBrowser::LineHolding(FilePos position) {
  FilePos start = scanner().LineStartOf(position, 0);
  LineStart from = checkpoints_.BeforePosition(start).value_or(LineStart{1, 0});
  return {start, from.line + scanner().CountBreaks(from.position, start)};
}

LinePlace TextBrowser::CountedLine(int64_t line) {
  LineStart from = checkpoints_.Before(line).value_or(LineStart{1, 0});
  LinePlace place{from.position, from.line};
  while (place.line < line && place.position < last_pos_ && !scanner().failed()) {
    place.position = scanner().NextLine(place.position);
    ++place.line;
  }
  return place;
}

void TextBrowser::GoToPosition(FilePos position) {
  position = std::clamp<FilePos>(position, 0, last_pos_);
  if (hex()) {
    top_pos_ = HexLineStart(position);
    top_line_ = top_pos_ / bytes_per_line() + 1;
    return;
  }
  StatusRefresh(true);
  // In a counted file whose LFs all follow CRs, stepping back meets the same line starts as
  // stepping forwards: the line is the one that holds the position, from a checkpoint. A start at
  // the end of the file that is the position itself stays there, as counting leaves it.
  if (regular_ && !(top_pos_ == last_pos_ && position == last_pos_)) {
    LinePlace place = LineHolding(position);
    if (scanner().failed()) return;
    top_pos_ = place.position;
    top_line_ = place.line;
    return;
  }
  FilePos scan = top_pos_;
  int64_t counter = top_line_;
  while (scan < position && !scanner().failed()) {
    scan = scanner().NextLine(scan);
    ++counter;
  }
  while (scan > position && !scanner().failed()) {
    scan = scanner().PrevLine(scan);
    --counter;
  }
  if (scanner().failed()) return;  // only this operation is abandoned
  top_pos_ = scan;
  top_line_ = counter;
}

void TextBrowser::ToggleHex() {
  options_ ^= browse_option::kHex;
  std::swap(total_lines_, other_total_);
  markers_ = {};
  block_begin_ = block_end_ = {};
  found_pos_.reset();
  FilePos position = top_pos_;
  if (total_lines_ != 0 && position > last_pos_ / 2) {
    top_pos_ = last_pos_;
    top_line_ = total_lines_;
  } else {
    top_pos_ = 0;
    top_line_ = 1;
  }
  GoToPosition(position);
  DrawContents();
}

void TextBrowser::ToggleStripHighBit() {
  options_ ^= browse_option::kStripHighBit;
  total_lines_ = 0;
  // The text display's count changes with the mask; the hex display's does not.
  if (hex()) other_total_ = 0;
  char_mask_ = (options_ & browse_option::kStripHighBit) ? 0x7F : 0xFF;
  checkpoints_.Clear();
  regular_ = false;
  ResetScanner();
  top_pos_ = 0;
  top_line_ = 1;
  DrawContents();
}

}  // namespace viewer
