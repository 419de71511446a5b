// The one-line field editor: all typing in the notepad, note lines and the description alike. The
// editing rules are the kit's; the field is written with the notepad's own screen primitives.

#include <algorithm>
#include <cstring>

#include "kit/line_editor.h"
#include "quickjot/notepad.h"

namespace quickjot {

namespace {
constexpr std::array<kit::Key, 11> kMovementStops = {
    kit::key::kDown, kit::key::kUp,   kit::key::kRight,    kit::key::kLeft,
    kit::key::kEnd,  kit::key::kHome, kit::key::kShiftTab, kit::key::kTab,
    kit::key::kPgUp, kit::key::kPgDn, kit::key::kEnter};
constexpr std::array<kit::Key, 11> kFunctionStops = {
    kit::key::kF1, kit::key::kF2, kit::key::kF3, kit::key::kF4,  kit::key::kF5, kit::key::kF6,
    kit::key::kF7, kit::key::kF8, kit::key::kF9, kit::key::kF10, kit::key::kEsc};

bool InMask(kit::Key key, uint16_t mask, const std::array<kit::Key, 11>& keys) {
  for (int bit = 10; bit >= 0; --bit) {
    if ((mask & (1u << bit)) && keys[10 - bit] == key) return true;
  }
  return false;
}

// Every key the editor does not use types the character of the low byte of its old code, in which
// an extended key was its scan code negated and Ctrl-Break -3: an unassigned key such as Alt-N
// types a graphics character.
std::optional<uint8_t> TypedCharacter(kit::Key key) {
  if (key == kit::key::kBreak) return static_cast<uint8_t>(-3 & 0xFF);
  if (key.is_extended()) return static_cast<uint8_t>(0x100 - key.scan_code());
  return key.character();
}

// The field from the cell where the cursor stands when editing starts.
class NoteField : public kit::LineField {
 public:
  NoteField(Screen& screen, KeyboardAndSpeaker& keys, uint8_t attribute)
      : screen_(screen), keys_(keys), attribute_(attribute), origin_(screen.Cursor()) {}

  void Show(int index, std::string_view characters) override {
    PlaceCursor(index);
    screen_.PrintAtCursor(characters, attribute_);
  }
  void PlaceCursor(int index) override { screen_.SetCursor({origin_.row, origin_.column + index}); }
  void ShowMode(bool insert) override { screen_.SetModeCursor(insert); }
  void Beep() override { keys_.ErrorBeep(); }
  void Leave() override { screen_.UnderlineCursor(); }

 private:
  Screen& screen_;
  KeyboardAndSpeaker& keys_;
  uint8_t attribute_;
  pc::Point origin_;
};
}  // namespace

kit::EditEnd Notepad::EditLine(std::span<char> text, int max_length, StopKeys stops,
                               bool edge_signals, int foreground, int background, int16_t& position,
                               int16_t& insert_mode) {
  kit::LineEditState state{std::string(text.data(), strnlen(text.data(), text.size())), position,
                           insert_mode != 0};
  kit::LineEditRules rules;
  rules.max_length = max_length;
  rules.stops = [stops](kit::Key key) {
    return InMask(key, stops.movement, kMovementStops) ||
           InMask(key, stops.functions, kFunctionStops);
  };
  rules.edge_signals = edge_signals;
  rules.typed_character = TypedCharacter;
  NoteField field(screen_, keys_, ColourSet::Attribute(background, foreground));
  // Back into the zero-terminated text however the edit ends, also when the PC's power-off
  // unwinds it, so that the line as typed is in the note that is then kept. The editor never
  // makes it longer than its field.
  struct WriteBack {
    const kit::LineEditState& state;
    std::span<char> text;
    int16_t& position;
    int16_t& insert_mode;
    ~WriteBack() {
      size_t length = std::min(state.text.size(), text.size() - 1);
      std::fill(text.begin(), text.end(), '\0');
      std::copy_n(state.text.begin(), length, text.begin());
      position = static_cast<int16_t>(state.position);
      insert_mode = state.insert ? 1 : 0;
    }
  } write_back{state, text, position, insert_mode};
  return kit::EditLine(state, rules, field, [this] { return keys_.ReadKey(); });
}

}  // namespace quickjot
