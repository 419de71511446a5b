#include "callzone/list_window.h"

#include <algorithm>

namespace callzone {

PickListWindow::PickListWindow(int count, int visible)
    : count_(std::max(count, 0)), visible_(std::max(std::min(visible, count), 1)) {}

ListSignal PickListWindow::Down() {
  if (sel_ >= count_) return ListSignal::kLowTone;
  int previous = sel_++;
  Follow(previous);
  return ListSignal::kNone;
}

ListSignal PickListWindow::Up() {
  if (sel_ <= 1) return ListSignal::kChime;
  int previous = sel_--;
  Follow(previous);
  return ListSignal::kNone;
}

ListSignal PickListWindow::Home() {
  if (sel_ <= 1) return ListSignal::kChime;
  sel_ = 1;
  first_ = 1;
  bar_ = 0;
  return ListSignal::kNone;
}

ListSignal PickListWindow::End() {
  // Already on the last item with it on the bottom row: nothing to do. Anywhere else End goes
  // to the last item, also when the bar already stands on the bottom row after scrolling.
  if (last() == count_ && bar_ == visible_ - 1) return ListSignal::kNone;
  first_ = count_ - visible_ + 1;
  sel_ = count_;
  bar_ = visible_ - 1;
  return ListSignal::kNone;
}

ListSignal PickListWindow::JumpTo(int index) {
  if (index < 1 || index > count_) return ListSignal::kNoSuchLetter;
  sel_ = index;
  // The matching item goes to the top row, unless the window would then reach past the end of the
  // list: then the last window-full is shown with the bar on the item.
  first_ = std::min(index, count_ - visible_ + 1);
  bar_ = index - first_;
  return ListSignal::kNone;
}

void PickListWindow::Follow(int previous) {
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

ListSignal PagerWindow::Down() {
  if (last() < count_) {
    ++first_;
    return ListSignal::kNone;
  }
  return ListSignal::kLowTone;
}

ListSignal PagerWindow::Up() {
  if (first_ > 1) {
    --first_;
    return ListSignal::kNone;
  }
  return ListSignal::kChimeTwice;
}

ListSignal PagerWindow::Home() {
  if (first_ == 1) return ListSignal::kChime;
  first_ = 1;
  return ListSignal::kNone;
}

ListSignal PagerWindow::End() {
  // A text shorter than the window stays on its first line: the window never starts before it.
  if (last() != count_) first_ = std::max(count_ - visible_ + 1, 1);
  return ListSignal::kNone;
}

}  // namespace callzone
