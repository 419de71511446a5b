// The one-line field editor: all typing in the notepad, note lines and the description alike.

#include <cstring>

#include "quickjot/keys.h"
#include "quickjot/notepad.h"

namespace quickjot {

namespace {
constexpr std::array<int, 11> kMovementStops = {key::kDown, key::kUp,   key::kRight,   key::kLeft,
                                                key::kEnd,  key::kHome, key::kShiftTab, key::kTab,
                                                key::kPgUp, key::kPgDn, key::kEnter};
constexpr std::array<int, 11> kFunctionStops = {key::kF1, key::kF2, key::kF3, key::kF4,
                                                key::kF5, key::kF6, key::kF7, key::kF8,
                                                key::kF9, key::kF10, key::kEsc};

bool InMask(int code, uint16_t mask, const std::array<int, 11>& keys) {
  for (int bit = 10; bit >= 0; --bit) {
    if ((mask & (1u << bit)) && keys[10 - bit] == code) return true;
  }
  return false;
}

int Length(std::span<char> text) {
  size_t n = strnlen(text.data(), text.size());
  return static_cast<int>(n);
}
}  // namespace

int Notepad::EditLine(std::span<char> text, int max_length, StopKeys stops, bool edge_signals,
                      int foreground, int background, int16_t& position, int16_t& insert_mode) {
  const int last = max_length - 1;
  const uint8_t attribute = ColourSet::Attribute(background, foreground);
  CursorPosition origin = screen_.GetCursor();
  auto cursor_to = [&](int index) {
    screen_.GotoXY(origin.column + 1 + index, origin.row + 1);
  };
  // Rewrites the field from `index` to the end of the text, followed by `blanks` blanks.
  auto rewrite_from = [&](int index, int blanks) {
    cursor_to(index);
    int length = Length(text);
    if (index < length) screen_.PrintAtCursor(std::string_view(text.data() + index, length - index), attribute);
    if (blanks > 0) screen_.PrintAtCursor(std::string(blanks, ' '), attribute);
  };

  screen_.SetModeCursor(insert_mode != 0);
  {
    int length = Length(text);
    if (static_cast<size_t>(length + 1) < text.size()) text[length + 1] = '\0';
  }
  if (position > last + 1) position = static_cast<int16_t>(last + 1);
  cursor_to(std::min<int>(position, last));

  for (;;) {
    int code = keys_.ReadKey();
    if (InMask(code, stops.movement, kMovementStops) || InMask(code, stops.functions, kFunctionStops)) {
      screen_.UnderlineCursor();
      return code;
    }
    int length = Length(text);
    switch (code) {
      case key::kHome:
        position = 0;
        cursor_to(0);
        continue;
      case key::kEnd:
        position = static_cast<int16_t>(std::min(length, last));
        cursor_to(position);
        continue;
      case key::kIns:
        insert_mode = insert_mode ? 0 : 1;
        screen_.SetModeCursor(insert_mode != 0);
        continue;
      case key::kLeft:
        if (position > 0) {
          --position;
          cursor_to(position);
        } else if (edge_signals) {
          return key::kLeft;
        } else {
          keys_.ErrorBeep();
        }
        continue;
      case key::kRight:
        if (position < last) {
          ++position;
          cursor_to(position);
        } else if (edge_signals) {
          return key::kRight;
        } else {
          keys_.ErrorBeep();
        }
        continue;
      case key::kDel:
        if (position < length) {
          std::memmove(text.data() + position, text.data() + position + 1, length - position);
          rewrite_from(0, 1);
          cursor_to(position);
        }
        continue;
      case key::kBackspace:
        if (position > 0) {
          if (position <= length) {
            std::memmove(text.data() + position - 1, text.data() + position, length - position + 1);
            rewrite_from(position - 1, 1);
          }
          --position;
          cursor_to(position);
        } else if (edge_signals) {
          return key::kBackspace;
        } else {
          keys_.ErrorBeep();
        }
        continue;
      case key::kTab:
      case key::kShiftTab:
      case key::kUp:
      case key::kDown:
      case key::kPgUp:
      case key::kPgDn:
        continue;
      default:
        break;
    }

    // Any other key is typed as the character of its low byte (an unassigned extended key thus
    // gives a graphics character).
    char typed = static_cast<char>(code & 0xFF);
    if (position > last) position = static_cast<int16_t>(last);
    if (insert_mode && position < length) {
      int moved_end = std::min(length, last);  // the character at `last` falls off
      std::memmove(text.data() + position + 1, text.data() + position, moved_end - position);
      text[std::min(length + 1, max_length)] = '\0';
    } else if (position >= length) {
      for (int i = length; i < position; ++i) text[i] = ' ';
      text[position + 1] = '\0';
    }
    text[position] = typed;
    if (position < last) {
      if (insert_mode) {
        rewrite_from(position, 0);
        cursor_to(position + 1);
      } else {
        cursor_to(position);
        screen_.PrintAtCursor(std::string_view(&text[position], 1), attribute);
      }
      ++position;
    } else {
      cursor_to(position);
      screen_.PrintAtCursor(std::string_view(&text[position], 1), attribute);
      cursor_to(position);
      if (edge_signals) {
        position = static_cast<int16_t>(max_length);
        return key::kLineFull;
      }
      keys_.ErrorBeep();
    }
    if (edge_signals && Length(text) == max_length && text[max_length - 1] != ' ') {
      return key::kLineFull;
    }
  }
}

}  // namespace quickjot
