/*
 * Runs bytes through a libvterm terminal and turns the resulting screen into plain values that
 * tests can compare. Bytes enter through Feed; cells are then read from the screen layer on
 * request, and the cursor position from the state layer. Cursor visibility, blink, shape and the
 * alternate screen arrive the other way: libvterm reports each change through a callback, which
 * stores it in the object.
 */
#include "platform/frontend/terminal/tests/vterm_screen.h"

#include <vterm.h>

#include "platform/knowledge/code_page_437.h"

namespace pc::terminal::testing {
namespace {

int OnSetTermProp(VTermProp property, VTermValue* value, void* user) {
  return VtermScreen::SetTerminalProperty(property, value, user);
}

// Entries go by position: the fourth is settermprop, and the null ones leave their events
// unhandled.
const VTermScreenCallbacks kCallbacks = {
    nullptr, nullptr, nullptr, OnSetTermProp, nullptr, nullptr, nullptr, nullptr,
};

}  // namespace

VtermScreen::VtermScreen(int rows, int columns)
    : vterm_(vterm_new(rows, columns)), screen_(vterm_obtain_screen(vterm_)), columns_(columns) {
  vterm_set_utf8(vterm_, 1);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  // The reset reports the initial properties, so the callbacks have to be in place before it.
  vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(vterm_); }

void VtermScreen::Feed(std::string_view bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
}

TerminalCell VtermScreen::At(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  TerminalCell result;
  // A cell never written has 0 here and reads as a space; combining marks in later entries are
  // dropped.
  result.glyph = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
  // A default colour also carries an RGB value, so it is excluded explicitly and leaves the index
  // at -1 and rgb unset.
  auto colour = [&](const VTermColor& c, int& index, uint32_t& rgb) {
    if (VTERM_COLOR_IS_INDEXED(&c)) {
      index = c.indexed.idx;
    } else if (VTERM_COLOR_IS_RGB(&c) && !VTERM_COLOR_IS_DEFAULT_FG(&c) &&
               !VTERM_COLOR_IS_DEFAULT_BG(&c)) {
      result.rgb = true;
      // Red 12h, green 34h and blue 56h pack to 123456h.
      rgb = (uint32_t{c.rgb.red} << 16) | (uint32_t{c.rgb.green} << 8) | c.rgb.blue;
    }
  };
  colour(cell.fg, result.foreground, result.foreground_rgb);
  colour(cell.bg, result.background, result.background_rgb);
  result.blink = cell.attrs.blink;
  result.underline = cell.attrs.underline != 0;
  result.reverse = cell.attrs.reverse;
  return result;
}

std::string VtermScreen::RowText(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column) AppendUtf8(text, At(row, column).glyph);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

int VtermScreen::cursor_row() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.row;
}

int VtermScreen::cursor_column() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.col;
}

int VtermScreen::SetTerminalProperty(int property, void* value_pointer, void* self_pointer) {
  auto* self = static_cast<VtermScreen*>(self_pointer);
  const auto* value = static_cast<VTermValue*>(value_pointer);
  switch (property) {
    case VTERM_PROP_CURSORVISIBLE: self->cursor_visible_ = value->boolean; break;
    case VTERM_PROP_CURSORBLINK: self->cursor_blink_ = value->boolean; break;
    case VTERM_PROP_CURSORSHAPE: self->cursor_shape_ = value->number; break;
    case VTERM_PROP_ALTSCREEN: self->alternate_screen_ = value->boolean; break;
    default: break;
  }
  // Zero would tell libvterm that the change was refused, and it would not keep the new value.
  return 1;
}

}  // namespace pc::terminal::testing
