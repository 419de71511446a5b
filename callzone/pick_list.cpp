/*
 * Lets the user choose an item by moving a bar. The kit::ListScroll window keeps the position;
 * PickList polls a key, passes it to the window as a move, sounds the signal that comes back, and
 * repaints on the next pass if the window or the bar has moved. Enter or Esc ends the loop.
 */
#include "callzone/pick_list.h"

#include <algorithm>

#include "callzone/clock_line.h"
#include "callzone/keyboard.h"
#include "callzone/sound.h"
#include "kit/keyboard.h"
#include "kit/scroll_models.h"

namespace callzone {

// A negative width counts as 0. "Ohio" at width 7 gives " Ohio  ", at width 3 " Oh".
std::string ListRow(const std::string& text, int width) {
  std::string row = " " + text;
  row.resize(static_cast<size_t>(std::max(width, 0)), ' ');
  return row;
}

namespace {
// An index outside the vector yields a static empty string, so the returned reference stays valid
// and the row prints as blanks.
const std::string& Item(const std::vector<std::string>& items, int index) {
  static const std::string kNone;
  return index >= 0 && index < static_cast<int>(items.size()) ? items[index] : kNone;
}

// The first item, from index 1, whose first character is `letter`; 0 when there is none.
int FirstWithInitial(const std::vector<std::string>& items, int count, char letter) {
  // The match is exact and PickList passes an upper-cased key, so an item that starts with a small
  // letter is not found.
  for (int i = 1; i <= count; ++i) {
    const std::string& item = Item(items, i);
    if (!item.empty() && item[0] == letter) return i;
  }
  return 0;
}

void Draw(Session& session, const PickListLayout& layout, const kit::ListScroll& window,
          const std::vector<std::string>& items) {
  Console& console = session.console;
  console.SetColour(kBlack, kGrey);
  for (int index = window.first(); index <= window.last(); ++index) {
    console.Locate(layout.top + index - window.first(), layout.left - 2);
    console.Print(ListRow(Item(items, index), layout.width));
  }
  // The bar is painted last, over the plain row already drawn in its place.
  console.SetColour(kYellow, kRed);
  console.Locate(layout.top + window.bar(), layout.left - 2);
  console.Print(ListRow(Item(items, window.selected()), layout.bar_width));
}

}  // namespace

void SoundListSignal(Session& session, kit::ScrollSignal signal) {
  switch (signal) {
    case kit::ScrollSignal::kAtBottom: Tone(session, 1000, 0.5); break;
    // Up on the first line falls through to the next case, so it chimes twice and drains the keys
    // after each chime.
    case kit::ScrollSignal::kUpAtFirstLine:
      AlertChime(session);
      kit::FlushKeys(session.machine);
      [[fallthrough]];
    case kit::ScrollSignal::kAtTop:
      AlertChime(session);
      kit::FlushKeys(session.machine);
      break;
    case kit::ScrollSignal::kNoMatch: AlertChime(session); break;
    case kit::ScrollSignal::kNone: break;
  }
}

std::optional<int> PickList(Session& session, const PickListLayout& layout, int count,
                            const std::vector<std::string>& items) {
  // Index 0 is not offered, so 5 strings allow a count of at most 4; an empty vector gives -1 and
  // returns at once.
  count = std::min(count, static_cast<int>(items.size()) - 1);
  if (count < 1) return std::nullopt;
  kit::ListScroll window(count, layout.visible);
  // No list position is -1, so the first pass draws the list.
  int shown_first = -1, shown_bar = -1;
  for (;;) {
    // Drawn before each look at the keyboard, so the list stands while the user decides.
    if (window.first() != shown_first || window.bar() != shown_bar) {
      Draw(session, layout, window, items);
      shown_first = window.first();
      shown_bar = window.bar();
    }
    std::optional<kit::Key> key = UpperCase(PollKey(session));
    if (layout.letters_and_clock && key && key->is_letter()) {
      SoundListSignal(session, window.JumpTo(FirstWithInitial(
                                   items, count, static_cast<char>(key->character()))));
    } else {
      if (layout.letters_and_clock) UpdateClock(session);
      // An empty key equals none of these, so a pass without input moves nothing.
      if (key == kit::key::kEnter) return window.selected();
      if (key == kit::key::kEsc) return std::nullopt;
      if (key == kit::key::kDown) SoundListSignal(session, window.Down());
      if (key == kit::key::kUp) SoundListSignal(session, window.Up());
      if (key == kit::key::kHome) SoundListSignal(session, window.Home());
      if (key == kit::key::kEnd) SoundListSignal(session, window.End());
    }
  }
}

}  // namespace callzone
