#pragma once
// A scrolling list with a highlight bar: Up, Down, Home, End, Enter, Esc, and (when asked) a jump
// to the first item starting with a typed letter, with the clock line kept running.

#include <optional>
#include <string>
#include <vector>

#include "callzone/session.h"
#include "kit/scroll_models.h"

namespace callzone {

struct PickListLayout {
  int top;        // first row of the list
  int left;       // items are drawn from column left - 2
  int width;      // cells of each row, the leading blank included
  int visible;    // rows shown
  int bar_width;  // cells of the highlight bar
  bool letters_and_clock;
};

// items[1..count] are offered (items[0] is not). Returns the index under the bar at Enter, nothing
// for Esc. The rows it drew stay as they are.
std::optional<int> PickList(Session& session, const PickListLayout& layout, int count,
                            const std::vector<std::string>& items);

// What the list and the pager sound when a key finds nothing to move to: the 1000 Hz tone at the
// bottom, the chime (and the keys drained) at the top, the chime for a letter that starts no item.
void SoundListSignal(Session& session, kit::ScrollSignal signal);

// " " + text, padded with blanks or cut to `width` cells.
std::string ListRow(const std::string& text, int width);

}  // namespace callzone
