/*
 * Lends a window its rectangle of the screen: the open flag pairs each save with one restore,
 * whether Close or the destructor makes it.
 */
#include "kit/window.h"

namespace kit {

Window::Window(ScreenWriter& screen, Rect area, uint8_t attribute, std::optional<WindowFrame> frame)
    : screen_(screen), area_(area), attribute_(attribute), frame_(frame) {}

Window::~Window() { Close(); }

void Window::Open() {
  if (open_) return;
  // The save has to come before the fill, or Close would restore blanks.
  beneath_ = screen_.Save(area_);
  open_ = true;
  screen_.FillRect(area_, ' ', attribute_);
  if (frame_) screen_.DrawFrame(area_, frame_->glyphs, frame_->attribute);
}

void Window::Close() {
  if (!open_) return;
  screen_.Restore(area_, beneath_);
  beneath_.clear();
  open_ = false;
}

Rect Window::inside() const {
  if (!frame_) return area_;
  return {area_.top + 1, area_.left + 1, area_.bottom - 1, area_.right - 1};
}

void Window::Clear() { screen_.FillRect(inside(), ' ', attribute_); }

}  // namespace kit
