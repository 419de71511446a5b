// The mouse in the browser: the scroll bar's arrows and track, and clicks elsewhere.

#include "viewer/text_browser.h"

namespace viewer {

bool TextBrowser::MouseAction(Command command) {
  const kit::MouseEvent& event = last_mouse_;
  if (scroll_bar_) {
    using Part = kit::VerticalScrollBar::Part;
    Part part = scroll_bar_->PartAt(event.cell);
    bool dragging = command == command::kMouseHeld;
    if (part != Part::kOutside || dragging) {
      kit::VerticalScrollBar::Action action = scroll_bar_->OnMouse(event);
      const bool pages = options_ & browse_option::kPageArrows;
      using Kind = kit::VerticalScrollBar::Action::Kind;
      switch (action.kind) {
        case Kind::kUp: pages ? PageUp() : LineUp(); break;
        case Kind::kDown: pages ? PageDown() : LineDown(); break;
        case Kind::kSetValue: {
          FilePos position = BarPosition(action.value);
          if (hex() && position % bytes_per_line() != 0)
            position = HexLineStart(position) + bytes_per_line();
          if (position <= 0) {
            top_pos_ = 0;
            top_line_ = 1;
          } else if (position >= last_pos_) {
            End(true);
          } else {
            GoToPosition(position);
          }
          DrawContents();
          break;
        }
        case Kind::kNone: break;
      }
      return false;
    }
    // A press or a release elsewhere ends any drag or hold of the bar.
    scroll_bar_->OnMouse(event);
  }
  // The frame and the text area take clicks for themselves; anywhere else a press or a release
  // ends Process, so that the owner can see it.
  if (frame_.Contains(event.cell)) return false;
  return command != command::kMouseHeld;
}

}  // namespace viewer
