#pragma once
// The terminal the child talks to: libvterm keeps its screen (main and alternate), cursor and
// modes, and turns keys and mouse events into the bytes an xterm would send, honouring the modes
// the child asked for (application cursor keys, mouse reporting and its encoding).

#include <vterm.h>

#include <string>
#include <string_view>

namespace pc::command {

class TerminalEmulator {
 public:
  TerminalEmulator(int rows, int columns);
  ~TerminalEmulator();
  TerminalEmulator(const TerminalEmulator&) = delete;
  TerminalEmulator& operator=(const TerminalEmulator&) = delete;

  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // The child's output. A repeat sequence (CSI n b) is carried out here, as the last character
  // written again n times up to the end of the line, and never reaches libvterm, which loops for
  // ever on one that has no character to repeat (at the start, after some combining marks).
  void Feed(std::string_view bytes);

  // The screen as the child left it. Changed since the last ClearChanged(): cells, cursor or
  // cursor visibility.
  bool changed() const { return changed_; }
  void ClearChanged() { changed_ = false; }
  VTermScreenCell CellAt(int row, int column) const;
  VTermPos cursor() const;
  bool cursor_visible() const { return cursor_visible_; }
  bool cursor_block() const { return cursor_shape_ == VTERM_PROP_CURSORSHAPE_BLOCK; }
  bool mouse_reporting() const { return mouse_mode_ != VTERM_PROP_MOUSE_NONE; }
  // Resolves palette indices to red, green and blue as this terminal shows them.
  void ToRgb(VTermColor& colour) const;

  // Input for the child: the bytes land in TakeOutput().
  void Key(VTermKey key, VTermModifier modifiers) { vterm_keyboard_key(vt_, key, modifiers); }
  void Text(std::string_view bytes) { output_.append(bytes); }
  void MouseMove(int row, int column, VTermModifier modifiers) {
    vterm_mouse_move(vt_, row, column, modifiers);
  }
  void MouseButton(int button, bool pressed, VTermModifier modifiers) {
    vterm_mouse_button(vt_, button, pressed, modifiers);
  }
  std::string TakeOutput();

 private:
  static int OnDamage(VTermRect, void* self);
  static int OnMoveCursor(VTermPos, VTermPos, int, void* self);
  static int OnTermProp(VTermProp prop, VTermValue* value, void* self);
  static void OnOutput(const char* bytes, size_t length, void* self);

  // The child's output is parsed just enough to find repeat sequences (terminal_emulator.cpp).
  enum class Parse : uint8_t { kGround, kEscape, kSequence, kString };
  void Write(std::string& pending);
  void Repeat(std::string_view parameters);

  int rows_;
  int columns_;
  VTerm* vt_;
  VTermScreen* screen_;
  bool changed_ = true;
  bool cursor_visible_ = true;
  int cursor_shape_ = VTERM_PROP_CURSORSHAPE_UNDERLINE;
  int mouse_mode_ = VTERM_PROP_MOUSE_NONE;
  std::string output_;
  Parse parse_ = Parse::kGround;
  std::string sequence_;        // an escape sequence held back until it is known
  std::string last_character_;  // the last character written, as its bytes
  bool string_ended_ = false;   // an Esc broke off a string (a title, ...) that libvterm holds open
};

}  // namespace pc::command
