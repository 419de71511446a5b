#include "platform/command/terminal_emulator.h"

namespace pc::command {

TerminalEmulator::TerminalEmulator(int rows, int columns)
    : rows_(rows), columns_(columns), vt_(vterm_new(rows, columns)) {
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, &TerminalEmulator::OnOutput, this);
  screen_ = vterm_obtain_screen(vt_);
  static const VTermScreenCallbacks callbacks = {
      .damage = &TerminalEmulator::OnDamage,
      .moverect = nullptr,
      .movecursor = &TerminalEmulator::OnMoveCursor,
      .settermprop = &TerminalEmulator::OnTermProp,
      .bell = nullptr,
      .resize = nullptr,
      .sb_pushline = nullptr,
      .sb_popline = nullptr,
  };
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  // Whole-screen damage is enough: the painter repaints all cells whenever anything changed.
  vterm_screen_set_damage_merge(screen_, VTERM_DAMAGE_SCROLL);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

TerminalEmulator::~TerminalEmulator() { vterm_free(vt_); }

void TerminalEmulator::Feed(std::string_view bytes) {
  if (bytes.empty()) return;
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

VTermScreenCell TerminalEmulator::CellAt(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  return cell;
}

VTermPos TerminalEmulator::cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
  return position;
}

void TerminalEmulator::ToRgb(VTermColor& colour) const {
  vterm_screen_convert_color_to_rgb(screen_, &colour);
}

std::string TerminalEmulator::TakeOutput() {
  std::string result;
  result.swap(output_);
  return result;
}

int TerminalEmulator::OnDamage(VTermRect, void* self) {
  static_cast<TerminalEmulator*>(self)->changed_ = true;
  return 1;
}

int TerminalEmulator::OnMoveCursor(VTermPos, VTermPos, int, void* self) {
  static_cast<TerminalEmulator*>(self)->changed_ = true;
  return 1;
}

int TerminalEmulator::OnTermProp(VTermProp prop, VTermValue* value, void* self) {
  auto& terminal = *static_cast<TerminalEmulator*>(self);
  switch (prop) {
    case VTERM_PROP_CURSORVISIBLE: terminal.cursor_visible_ = value->boolean; break;
    case VTERM_PROP_CURSORSHAPE: terminal.cursor_shape_ = value->number; break;
    case VTERM_PROP_MOUSE: terminal.mouse_mode_ = value->number; break;
    default: return 0;
  }
  terminal.changed_ = true;
  return 1;
}

void TerminalEmulator::OnOutput(const char* bytes, size_t length, void* self) {
  static_cast<TerminalEmulator*>(self)->output_.append(bytes, length);
}

}  // namespace pc::command
