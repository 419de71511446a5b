#pragma once
// Scroll models of a pick list and a text pager, without the screen: which item is chosen, which
// part of the list is shown and on which row the highlight bar stands. A program feeds them keys,
// sounds or shows what they report and redraws.

namespace kit {

// What a key did besides moving the view; a program signals these to the user its own way.
enum class ScrollSignal {
  kNone,
  kAtTop,          // nothing above the top
  kUpAtFirstLine,  // Up on the pager's first line: the top was checked, then Up found nothing
  kAtBottom,       // nothing below the bottom
  kNoMatch         // no item matched a jump; the selection stays
};

class ListScroll {
 public:
  // Lists shorter than the view show only their items: the view is never longer than the list.
  ListScroll(int count, int visible);

  ScrollSignal Down();
  ScrollSignal Up();
  ScrollSignal Home();
  ScrollSignal End();
  // Jumps to item `index` (1 to count), as the letter search found it; 0 means no item matched.
  ScrollSignal JumpTo(int index);

  int selected() const { return first_ + bar_; }  // what Enter returns
  int first() const { return first_; }
  int last() const { return first_ + visible_ - 1; }
  int bar() const { return bar_; }
  int visible() const { return visible_; }
  int count() const { return count_; }

 private:
  void Follow(int previous);

  int count_;
  int visible_;
  int sel_ = 1;
  int first_ = 1;
  int bar_ = 0;
};

class PagerScroll {
 public:
  PagerScroll(int count, int visible) : count_(count), visible_(visible) {}

  ScrollSignal Down();
  ScrollSignal Up();
  ScrollSignal Home();
  ScrollSignal End();

  int first() const { return first_; }
  int last() const { return first_ + visible_ - 1; }  // may lie past the text: blank rows

 private:
  int count_;
  int visible_;
  int first_ = 1;
};

}  // namespace kit
