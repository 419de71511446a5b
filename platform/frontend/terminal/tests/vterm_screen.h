#pragma once
// A terminal for the tests: libvterm fed with what the renderer wrote, read back cell by cell.

#include <cstdint>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace pc::terminal::testing {

struct TerminalCell {
  char32_t glyph = 0;
  int foreground = -1;  // palette index, -1 for the default colour or an RGB one
  int background = -1;
  uint32_t foreground_rgb = 0;  // for RGB colours
  uint32_t background_rgb = 0;
  bool rgb = false;
  bool blink = false;
  bool underline = false;
  bool reverse = false;
};

class VtermScreen {
 public:
  VtermScreen(int rows, int columns);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void Feed(std::string_view bytes);
  TerminalCell At(int row, int column) const;
  std::string RowText(int row) const;  // UTF-8, trailing blanks removed

  int cursor_row() const;
  int cursor_column() const;
  bool cursor_visible() const { return cursor_visible_; }
  bool cursor_blink() const { return cursor_blink_; }
  int cursor_shape() const { return cursor_shape_; }  // VTERM_PROP_CURSORSHAPE_*
  bool alternate_screen() const { return alternate_screen_; }

  // libvterm's settermprop callback (value is a VTermValue*).
  static int SetTerminalProperty(int property, void* value, void* self);

 private:
  VTerm* vterm_;
  VTermScreen* screen_;
  int columns_;
  bool cursor_visible_ = true;
  bool cursor_blink_ = false;
  int cursor_shape_ = 1;
  bool alternate_screen_ = false;
};

}  // namespace pc::terminal::testing
