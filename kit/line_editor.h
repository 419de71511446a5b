#pragma once
// The one-line editor. The editing rules live in EditLine, apart from the screen: a LineField shows
// the text and the cursor, so that a program with screen primitives of its own keeps them. The
// keys: Home, End, Left, Right (also past the end of the text), Ins (insert or overtype), Del,
// Backspace; Tab, Shift-Tab, Up, Down, PgUp and PgDn do nothing unless they end the editing; any
// other key types its character at the cursor.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "kit/key.h"
#include "kit/screen_writer.h"

namespace kit {

// Where an edited text is shown. Indexes count from 0 at the field's first cell.
class LineField {
 public:
  virtual ~LineField() = default;
  // Shows `characters` from cell `index` on; the cursor does not matter afterwards.
  virtual void Show(int index, std::string_view characters) = 0;
  virtual void PlaceCursor(int index) = 0;
  // The cursor's shape for insert or overtype mode.
  virtual void ShowMode(bool insert) = 0;
  virtual void Beep() = 0;
  // Editing ends (the key that ends it has been read).
  virtual void Leave() {}
};

struct LineEditRules {
  int max_length = 80;
  // Keys that end the editing (checked before any editing key).
  std::function<bool(Key)> stops = [](Key key) { return key == key::kEnter || key == key::kEsc; };
  // At the edges the editor ends instead of beeping: Left or Backspace at the first cell, Right at
  // the last, and a line that is full.
  bool edge_signals = false;
  // A printable first key replaces the offered text instead of editing it.
  bool first_character_replaces = false;
  // The character a key types, or nothing: by default every character key (control characters
  // too) and no extended key.
  std::function<std::optional<uint8_t>(Key)> typed_character =
      [](Key key) -> std::optional<uint8_t> {
    if (key.is_character()) return key.character();
    return std::nullopt;
  };
};

struct LineEditState {
  std::string text;
  int position = 0;  // the cursor's index in the text; may stand past its end
  bool insert = false;
};

struct EditEnd {
  enum class Reason { kStopKey, kAtEdge, kLineFull };
  Reason reason = Reason::kStopKey;
  Key key;  // the stop key, or Left, Right or Backspace at an edge; the typed key for kLineFull
};

EditEnd EditLine(LineEditState& state, const LineEditRules& rules, LineField& field,
                 const std::function<Key()>& read_key);

// A field on the kit's screen writer: characters in one attribute, control characters (below 20h)
// in another; the cursor placed through the BIOS, a block in insert mode and a line in overtype
// mode; the shape it found is put back on leaving.
class ScreenLineField : public LineField {
 public:
  ScreenLineField(ScreenWriter& screen, int row, int column, uint8_t attribute,
                  uint8_t control_attribute, std::function<void()> beep);
  void Show(int index, std::string_view characters) override;
  void PlaceCursor(int index) override;
  void ShowMode(bool insert) override;
  void Beep() override { beep_(); }
  void Leave() override;

 private:
  ScreenWriter& screen_;
  int row_;
  int column_;
  uint8_t attribute_;
  uint8_t control_attribute_;
  std::function<void()> beep_;
  CursorLines shape_found_;
};

// A prompt followed by an edited field, as menus ask for a name or a path: the prompt at (row,
// column) in its attribute, the field right after it. The cursor starts after the last character in
// overtype mode, and a printable first key replaces the offered text. Enter gives the text, Esc
// nothing.
struct PromptedLine {
  int row = 1;
  int column = 1;
  std::string prompt;
  uint8_t prompt_attribute = 0x07;
  uint8_t field_attribute = 0x0F;
  uint8_t control_attribute = 0x7F;
  int max_length = 40;
};
std::optional<std::string> EditPromptedLine(ScreenWriter& screen, const PromptedLine& line,
                                            std::string offered,
                                            const std::function<Key()>& read_key,
                                            std::function<void()> beep);

}  // namespace kit
