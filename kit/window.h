#pragma once
// A pop-up window: when it opens it saves the cells beneath it, clears its area to one attribute
// and draws its frame; when it closes it puts the saved cells back. Windows nest: each keeps what
// was beneath it, so closing them in the reverse order of opening brings back every screen.

#include <cstdint>
#include <optional>
#include <vector>

#include "kit/screen_writer.h"

namespace kit {

struct WindowFrame {
  FrameGlyphs glyphs = kSingleFrame;
  uint8_t attribute = 0x07;
};

class Window {
 public:
  // `area` includes the frame, if there is one.
  Window(ScreenWriter& screen, Rect area, uint8_t attribute,
         std::optional<WindowFrame> frame = std::nullopt);
  // An open window closes when it goes.
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opening an open window, or closing a closed one, does nothing.
  void Open();
  void Close();

  bool is_open() const { return open_; }
  const Rect& area() const { return area_; }
  // The area inside the frame (the whole area without one).
  Rect inside() const;
  uint8_t attribute() const { return attribute_; }
  // Clears the inside to the window's attribute.
  void Clear();

 private:
  ScreenWriter& screen_;
  Rect area_;
  uint8_t attribute_;
  std::optional<WindowFrame> frame_;
  std::vector<pc::Cell> beneath_;
  bool open_ = false;
};

}  // namespace kit
