/*
 * Both functions draw through the caller's ScreenWriter and then block on its read_key callback,
 * so they take keys from wherever the caller gets them. The question stays on the screen after the
 * answer, while the message box lives in a Window that exists only for the duration of the call.
 */
#include "kit/question.h"

#include <algorithm>

#include "kit/window.h"

namespace kit {

bool AskYesNo(ScreenWriter& screen, int row, int column, std::string_view prompt, uint8_t attribute,
              bool default_yes, const std::function<Key()>& read_key) {
  std::string text = std::string(prompt) + " [" + (default_yes ? "Y" : "N") + "] ";
  screen.Write(row, column, text, attribute);
  screen.SetCursor(row, column + static_cast<int>(text.size()));
  for (;;) {
    Key key = read_key().Upper();
    if (key == Key::Character('Y')) return true;
    if (key == Key::Character('N')) return false;
    if (key == key::kEnter) return default_yes;
  }
}

Key ShowMessageBox(ScreenWriter& screen, const std::vector<std::string>& lines,
                   const MessageBoxStyle& style, const std::function<Key()>& read_key) {
  size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  int width = std::min(static_cast<int>(longest) + 4, screen.columns());
  int height = std::min(static_cast<int>(lines.size()) + 2, screen.rows());
  // Rows count from 1: three lines on a 25-row screen give height 5 and top (25 - 5) / 2 + 1 = 11,
  // so the box covers rows 11 to 15.
  int top = (screen.rows() - height) / 2 + 1;
  int left = (screen.columns() - width) / 2 + 1;
  Window box(screen, {top, left, top + height - 1, left + width - 1}, style.attribute,
             WindowFrame{style.frame, style.attribute});
  box.Open();
  Rect inside = box.inside();
  // Lines that do not fit a box cut to the screen height are left out.
  for (int i = 0; i < inside.height() && i < static_cast<int>(lines.size()); ++i) {
    screen.WriteCentred(inside.top + i, inside.left, inside.width(), lines[static_cast<size_t>(i)],
                        style.attribute);
  }
  // The box is still in scope here, so it stays up during the wait.
  return read_key();
}

}  // namespace kit
