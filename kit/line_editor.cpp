/*
 * Edits one line of text key by key, with the rules kept apart from the display. EditLine reads
 * keys, changes the caller's LineEditState and tells a LineField which cells to redraw, until a
 * stop key or, where the rules ask for it, an edge or a full line ends the loop. ScreenLineField
 * draws those cells through the screen writer and remembers the cursor shape it found.
 * EditPromptedLine joins the two for a prompt on the screen, and turns Esc into no answer.
 */
#include "kit/line_editor.h"

#include <algorithm>

namespace kit {

namespace {
// Backspace and Tab are character codes (08h, 09h), so the default typed_character would enter
// them as text; EditLine asks here first.
bool IsEditingKey(Key key) {
  for (Key editing :
       {key::kHome, key::kEnd, key::kIns, key::kLeft, key::kRight, key::kDel, key::kBackspace,
        key::kTab, key::kShiftTab, key::kUp, key::kDown, key::kPgUp, key::kPgDn}) {
    if (key == editing) return true;
  }
  return false;
}
}  // namespace

// Text, cursor and insert mode live in `state`, so after an edge or a full line the caller can
// call again and go on. Those returns skip Leave; a stop key calls it.
EditEnd EditLine(LineEditState& state, const LineEditRules& rules, LineField& field,
                 const std::function<Key()>& read_key) {
  std::string& text = state.text;
  int& position = state.position;
  const int max_length = std::max(rules.max_length, 1);
  const int last = max_length - 1;

  field.ShowMode(state.insert);
  // The position may be one past the last cell, as after a full line, while the cursor is drawn on
  // the last cell: with a maximum of 8, position 8 shows at cell 7.
  position = std::clamp(position, 0, last + 1);
  field.PlaceCursor(std::min(position, last));
  bool first_key = true;

  for (;;) {
    Key key = read_key();
    if (rules.stops && rules.stops(key)) {
      field.Leave();
      return {EditEnd::Reason::kStopKey, key};
    }
    std::optional<uint8_t> typed;
    if (!IsEditingKey(key)) typed = rules.typed_character(key);
    // Blanks the old text and starts at cell 0; the key is then typed below like any other.
    // Control characters do not replace the text.
    if (first_key && rules.first_character_replaces && typed && *typed >= 0x20) {
      field.Show(0, std::string(text.size(), ' '));
      text.clear();
      position = 0;
    }
    // Cleared by whatever key came first, so Home or Left keeps the offered text for editing.
    first_key = false;
    const int length = static_cast<int>(text.size());

    if (key == key::kHome) {
      position = 0;
      field.PlaceCursor(0);
    } else if (key == key::kEnd) {
      position = std::min(length, last);
      field.PlaceCursor(position);
    } else if (key == key::kIns) {
      state.insert = !state.insert;
      field.ShowMode(state.insert);
    } else if (key == key::kLeft) {
      if (position > 0) {
        field.PlaceCursor(--position);
      } else if (rules.edge_signals) {
        return {EditEnd::Reason::kAtEdge, key};
      } else {
        field.Beep();
      }
    } else if (key == key::kRight) {
      if (position < last) {
        field.PlaceCursor(++position);
      } else if (rules.edge_signals) {
        return {EditEnd::Reason::kAtEdge, key};
      } else {
        field.Beep();
      }
    } else if (key == key::kDel) {
      if (position < length) {
        text.erase(static_cast<size_t>(position), 1);
        // The added blank wipes the cell the text no longer reaches: Del at 1 in "abcd" shows "acd
        // ".
        field.Show(0, text + ' ');
        field.PlaceCursor(position);
      }
    } else if (key == key::kBackspace) {
      if (position > 0) {
        // Beyond the end of the text there is nothing to erase and only the cursor moves back. At
        // 2 in "abcd", the b goes and "cd " is shown from cell 1.
        if (position <= length) {
          text.erase(static_cast<size_t>(position - 1), 1);
          field.Show(position - 1, text.substr(static_cast<size_t>(position - 1)) + ' ');
        }
        field.PlaceCursor(--position);
      } else if (rules.edge_signals) {
        return {EditEnd::Reason::kAtEdge, key};
      } else {
        field.Beep();
      }
    } else if (typed) {
      // A position one past the last cell falls back to it, so typing there overwrites the last
      // character.
      position = std::min(position, last);
      char c = static_cast<char>(*typed);
      size_t at = static_cast<size_t>(position);
      if (state.insert && position < length) {
        // The character at the last place falls off: the text never grows past its maximum.
        text.insert(at, 1, c);
        if (static_cast<int>(text.size()) > max_length)
          text.resize(static_cast<size_t>(max_length));
      } else {
        // Typing past the end fills the gap with blanks.
        if (position >= length) text.resize(at + 1, ' ');
        // With "ab" and the cursor at 4, the text has grown to five characters and c lands at
        // index 4.
        text[at] = c;
      }
      if (position < last) {
        // An insertion shifts all that follows, so the tail is redrawn; overtyping changes one
        // cell.
        field.Show(position, state.insert ? std::string_view(text).substr(at)
                                          : std::string_view(text).substr(at, 1));
        field.PlaceCursor(++position);
      } else {
        field.Show(position, std::string_view(text).substr(at, 1));
        field.PlaceCursor(position);
        if (rules.edge_signals) {
          // Leaves the position past the last cell, which the clamp at the start of the next call
          // accepts.
          position = max_length;
          return {EditEnd::Reason::kLineFull, key};
        }
        field.Beep();
      }
      // An insertion can also fill the line from the middle: with a maximum of 5, a key typed at 1
      // in "abcd" ends here with the position at 2. A blank in the last place still counts as
      // room.
      if (rules.edge_signals && static_cast<int>(text.size()) == max_length && text.back() != ' ') {
        return {EditEnd::Reason::kLineFull, key};
      }
    }
    // Tab, Shift-Tab, Up, Down, PgUp, PgDn and keys that type nothing are passed over.
  }
}

ScreenLineField::ScreenLineField(ScreenWriter& screen, int row, int column, uint8_t attribute,
                                 uint8_t control_attribute, std::function<void()> beep)
    : screen_(screen),
      row_(row),
      column_(column),
      attribute_(attribute),
      control_attribute_(control_attribute),
      beep_(std::move(beep)),
      shape_found_(screen.CursorShape()) {}

void ScreenLineField::Show(int index, std::string_view characters) {
  // Written cell by cell because the attribute depends on the character.
  for (size_t i = 0; i < characters.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(characters[i]);
    screen_.Write(row_, column_ + index + static_cast<int>(i), characters.substr(i, 1),
                  c < 0x20 ? control_attribute_ : attribute_);
  }
}

void ScreenLineField::PlaceCursor(int index) { screen_.SetCursor(row_, column_ + index); }

void ScreenLineField::ShowMode(bool insert) {
  bool mono = screen_.segment() == pc::video::kMonochromeSegment;
  uint8_t bottom = mono ? 13 : 7;
  screen_.SetCursorShape(insert ? CursorLines{0, bottom}
                                : CursorLines{static_cast<uint8_t>(bottom - 1), bottom});
}

void ScreenLineField::Leave() { screen_.SetCursorShape(shape_found_); }

std::optional<std::string> EditPromptedLine(ScreenWriter& screen, const PromptedLine& line,
                                            std::string offered,
                                            const std::function<Key()>& read_key,
                                            std::function<void()> beep) {
  screen.Write(line.row, line.column, line.prompt, line.prompt_attribute);
  int field_column = line.column + static_cast<int>(line.prompt.size());
  ScreenLineField field(screen, line.row, field_column, line.field_attribute,
                        line.control_attribute, std::move(beep));
  LineEditState state{std::move(offered), 0, false};
  // The cut must precede the padding below, whose unsigned subtraction would wrap for a longer
  // text.
  if (static_cast<int>(state.text.size()) > line.max_length)
    state.text.resize(static_cast<size_t>(line.max_length));
  state.position = static_cast<int>(state.text.size());
  // Padded to the full width, so the whole field takes its attribute and nothing older shows
  // through.
  field.Show(
      0, state.text + std::string(static_cast<size_t>(line.max_length) - state.text.size(), ' '));
  LineEditRules rules;
  rules.max_length = line.max_length;
  rules.first_character_replaces = true;
  // Edge signals stay off and the default stop keys apply, so only Enter or Esc returns from here.
  EditEnd end = EditLine(state, rules, field, read_key);
  if (end.key == key::kEsc) return std::nullopt;
  return state.text;
}

}  // namespace kit
