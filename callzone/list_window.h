#pragma once
// The moving parts of the pick list and the text pager without the screen: which item is chosen,
// which part of the list is shown and on which row the highlight bar stands. The interactive
// routines (pick_list.h, text_pager.h) feed them keys, sound what they report and redraw.

namespace callzone {

// What a key did besides moving the window.
enum class ListSignal {
  kNone,
  kChime,        // AlertChime: nothing above the top (the keys waiting are then drained)
  kChimeTwice,   // Up on the pager's first line: the chime of the top check and of Up itself
  kLowTone,      // 1000 Hz for half a tick: nothing below the bottom
  kNoSuchLetter  // AlertChime: no item starts with the typed letter; the selection stays
};

class PickListWindow {
 public:
  // Lists shorter than the window show only their items: the window is never wider than the list.
  PickListWindow(int count, int visible);

  ListSignal Down();
  ListSignal Up();
  ListSignal Home();
  ListSignal End();
  // Jumps to item `index` (1 to count), as the letter search found it; 0 means no item matched.
  ListSignal JumpTo(int index);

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

class PagerWindow {
 public:
  PagerWindow(int count, int visible) : count_(count), visible_(visible) {}

  ListSignal Down();
  ListSignal Up();
  ListSignal Home();
  ListSignal End();

  int first() const { return first_; }
  int last() const { return first_ + visible_ - 1; }  // may lie past the text: blank rows

 private:
  int count_;
  int visible_;
  int first_ = 1;
};

}  // namespace callzone
