#pragma once
// A vertical scroll bar: an arrow at each end, a track between them and a slider on the track that
// shows a value within a range. The mouse can click the arrows, click the track to jump, and drag
// the slider (a press on the track and held events after it, wherever the pointer goes).

#include <cstdint>

#include "kit/mouse.h"
#include "kit/screen_writer.h"
#include "platform/knowledge/screen_point.h"

namespace kit {

struct ScrollBarLook {
  uint8_t up_arrow = 0x18;
  uint8_t down_arrow = 0x19;
  uint8_t track = 0xB0;
  uint8_t slider = 0xB2;
  uint8_t arrow_attribute = 0x70;
  uint8_t track_attribute = 0x07;
  uint8_t slider_attribute = 0x07;
};

class VerticalScrollBar {
 public:
  enum class Part { kOutside, kUpArrow, kDownArrow, kTrack };
  struct Action {
    enum class Kind { kNone, kUp, kDown, kSetValue };
    Kind kind = Kind::kNone;
    int32_t value = 0;  // for kSetValue
  };

  // The arrows stand in rows `top` and `bottom` of `column`, the track between them.
  VerticalScrollBar(int column, int top, int bottom, ScrollBarLook look = {});

  void SetRange(int32_t minimum, int32_t maximum);
  void SetValue(int32_t value);  // clamped to the range
  int32_t value() const { return value_; }
  int32_t minimum() const { return minimum_; }
  int32_t maximum() const { return maximum_; }

  void Draw(ScreenWriter& screen) const;
  int SliderRow() const;

  Part PartAt(pc::Point cell) const;
  // The value a track row stands for: the minimum at the first track row, the maximum at the last.
  int32_t ValueAtRow(int row) const;
  // What a mouse event asks of the bar; a set value is also taken as the bar's value.
  Action OnMouse(const MouseEvent& event);

 private:
  int TrackRows() const { return bottom_ - top_ - 1; }

  int column_;
  int top_;
  int bottom_;
  ScrollBarLook look_;
  int32_t minimum_ = 0;
  int32_t maximum_ = 0;
  int32_t value_ = 0;
  Part held_on_ = Part::kOutside;  // where the left button went down, while it stays down
};

}  // namespace kit
