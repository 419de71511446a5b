#include "kit/scroll_models.h"

#include <algorithm>

namespace kit {

ListScroll::ListScroll(int count, int visible)
    : count_(std::max(count, 0)), visible_(std::max(std::min(visible, count), 1)) {}

ScrollSignal ListScroll::Down() {
  if (sel_ >= count_) return ScrollSignal::kAtBottom;
  int previous = sel_++;
  Follow(previous);
  return ScrollSignal::kNone;
}

ScrollSignal ListScroll::Up() {
  if (sel_ <= 1) return ScrollSignal::kAtTop;
  int previous = sel_--;
  Follow(previous);
  return ScrollSignal::kNone;
}

ScrollSignal ListScroll::Home() {
  if (sel_ <= 1) return ScrollSignal::kAtTop;
  sel_ = 1;
  first_ = 1;
  bar_ = 0;
  return ScrollSignal::kNone;
}

ScrollSignal ListScroll::End() {
  // Already on the last item with it on the bottom row: nothing to do. Anywhere else End goes
  // to the last item, also when the bar already stands on the bottom row after scrolling.
  if (last() == count_ && bar_ == visible_ - 1) return ScrollSignal::kNone;
  first_ = count_ - visible_ + 1;
  sel_ = count_;
  bar_ = visible_ - 1;
  return ScrollSignal::kNone;
}

ScrollSignal ListScroll::JumpTo(int index) {
  if (index < 1 || index > count_) return ScrollSignal::kNoMatch;
  sel_ = index;
  // The matching item goes to the top row, unless the window would then reach past the end of the
  // list: then the last window-full is shown with the bar on the item.
  first_ = std::min(index, count_ - visible_ + 1);
  bar_ = index - first_;
  return ScrollSignal::kNone;
}

void ListScroll::Follow(int previous) {
  if (sel_ < previous) --bar_;
  if (sel_ > previous) ++bar_;
  if (sel_ < first_) {
    --first_;
    ++bar_;
  }
  if (sel_ > last()) {
    ++first_;
    --bar_;
  }
}

ScrollSignal PagerScroll::Down() {
  if (last() < count_) {
    ++first_;
    return ScrollSignal::kNone;
  }
  return ScrollSignal::kAtBottom;
}

ScrollSignal PagerScroll::Up() {
  if (first_ > 1) {
    --first_;
    return ScrollSignal::kNone;
  }
  return ScrollSignal::kUpAtFirstLine;
}

ScrollSignal PagerScroll::Home() {
  if (first_ == 1) return ScrollSignal::kAtTop;
  first_ = 1;
  return ScrollSignal::kNone;
}

ScrollSignal PagerScroll::End() {
  // A text shorter than the window stays on its first line: the window never starts before it.
  if (last() != count_) first_ = std::max(count_ - visible_ + 1, 1);
  return ScrollSignal::kNone;
}

}  // namespace kit
