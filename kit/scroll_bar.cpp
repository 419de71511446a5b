/*
 * Maps a value in a range to a row of the track and back, and turns mouse events into actions for
 * the owner. A press on the track changes the value at once, while the arrows only report up or
 * down and leave the step to the owner. held_on_ links a press to the held events after it until
 * the release. OnMouse does not draw, so the owner calls Draw to show a change.
 */
#include "kit/scroll_bar.h"

#include <algorithm>

namespace kit {

// Keeps at least one track row between the arrows: top 5 with bottom 5 becomes bottom 7, and row 6
// is the track.
VerticalScrollBar::VerticalScrollBar(int column, int top, int bottom, ScrollBarLook look)
    : column_(column), top_(top), bottom_(std::max(bottom, top + 2)), look_(look) {}

void VerticalScrollBar::SetRange(int32_t minimum, int32_t maximum) {
  minimum_ = minimum;
  // A reversed range shrinks to the minimum alone, which keeps the bounds valid for the clamp in
  // SetValue.
  maximum_ = std::max(minimum, maximum);
  SetValue(value_);
}

void VerticalScrollBar::SetValue(int32_t value) { value_ = std::clamp(value, minimum_, maximum_); }

int VerticalScrollBar::SliderRow() const {
  int rows = TrackRows();
  int64_t span = int64_t{maximum_} - minimum_;
  int index = 0;
  if (rows > 1 && span > 0) {
    // Adding half the span rounds to the nearest row: value 50 of 0 to 100 on ten track rows gives
    // (50 * 9 + 50) / 100 = 5, the sixth row.
    index = static_cast<int>(((int64_t{value_} - minimum_) * (rows - 1) + span / 2) / span);
  }
  return top_ + 1 + index;
}

void VerticalScrollBar::Draw(ScreenWriter& screen) const {
  screen.Fill(top_, column_, 1, look_.up_arrow, look_.arrow_attribute);
  for (int row = top_ + 1; row < bottom_; ++row)
    screen.Fill(row, column_, 1, look_.track, look_.track_attribute);
  screen.Fill(SliderRow(), column_, 1, look_.slider, look_.slider_attribute);
  screen.Fill(bottom_, column_, 1, look_.down_arrow, look_.arrow_attribute);
}

VerticalScrollBar::Part VerticalScrollBar::PartAt(pc::Point cell) const {
  if (cell.column != column_ || cell.row < top_ || cell.row > bottom_) return Part::kOutside;
  if (cell.row == top_) return Part::kUpArrow;
  if (cell.row == bottom_) return Part::kDownArrow;
  return Part::kTrack;
}

int32_t VerticalScrollBar::ValueAtRow(int row) const {
  int rows = TrackRows();
  // A drag may leave the bar, so rows beyond the track count as its nearest end.
  int index = std::clamp(row - top_ - 1, 0, rows - 1);
  if (rows <= 1) return minimum_;
  // Rounds down for a positive minimum: index 5 of ten rows over 0 to 100 gives 500 / 9 = 55.
  return static_cast<int32_t>(minimum_ + (int64_t{maximum_} - minimum_) * index / (rows - 1));
}

VerticalScrollBar::Action VerticalScrollBar::OnMouse(const MouseEvent& event) {
  Part part = PartAt(event.cell);
  auto act = [this](Part on, int row) -> Action {
    switch (on) {
      case Part::kUpArrow: return {Action::Kind::kUp};
      case Part::kDownArrow: return {Action::Kind::kDown};
      case Part::kTrack: SetValue(ValueAtRow(row)); return {Action::Kind::kSetValue, value_};
      case Part::kOutside: break;
    }
    return {};
  };
  if (event.key == mouse_code::kLeftPressed) {
    held_on_ = part;
    return act(part, event.cell.row);
  }
  if (event.key == mouse_code::kLeftHeld) {
    // A drag that began on the track follows the pointer's row wherever it goes; a press held on an
    // arrow repeats while the pointer stays on it.
    if (held_on_ == Part::kTrack) return act(Part::kTrack, event.cell.row);
    if (held_on_ != Part::kOutside && part == held_on_) return act(part, event.cell.row);
    return {};
  }
  if (event.key == mouse_code::kLeftReleased) held_on_ = Part::kOutside;
  return {};
}

}  // namespace kit
