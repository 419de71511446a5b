/*
 * Shows a long text through a fixed window until Enter or Esc ends it. PagerScroll keeps the range
 * of visible lines, and each pass of the loop repaints only if that range has moved, polls for a
 * key, runs the clock where the layout asks for it and sounds the scroll result. Lines count from
 * 1, so lines[0] is never shown. Enter returns the first visible line and Esc nothing.
 */
#include "callzone/text_pager.h"

#include <algorithm>

#include "callzone/clock_line.h"
#include "callzone/keyboard.h"
#include "callzone/pick_list.h"
#include "kit/scroll_models.h"

namespace callzone {

namespace {
void Draw(Session& session, const PagerLayout& layout, const kit::PagerScroll& window,
          const std::vector<std::string>& lines, int count) {
  Console& console = session.console;
  console.SetColour(kBlack, kGrey);
  for (int index = window.first(); index <= window.last(); ++index) {
    const std::string empty;
    // Rows past the text are printed as blanks, which wipes what stood there before.
    const std::string& line = index >= 1 && index <= count ? lines[index] : empty;
    console.Locate(layout.top + index - window.first(), layout.left - 2);
    console.Print(ListRow(line, layout.width));
  }
}
}  // namespace

std::optional<int> TextPager(Session& session, const PagerLayout& layout, int count,
                             const std::vector<std::string>& lines) {
  // Keeps every index inside the vector: eleven strings allow at most ten lines, and an empty
  // vector allows none.
  count = std::max(0, std::min(count, static_cast<int>(lines.size()) - 1));
  kit::PagerScroll window(count, layout.visible);
  // No real first line is -1, so the first pass always paints.
  int shown_first = -1;
  for (;;) {
    if (window.first() != shown_first) {
      Draw(session, layout, window, lines, count);
      shown_first = window.first();
    }
    std::optional<kit::Key> key = PollKey(session);
    if (layout.clock) UpdateClock(session);
    if (key == kit::key::kEnter) return window.first();
    if (key == kit::key::kEsc) return std::nullopt;
    kit::ScrollSignal signal = kit::ScrollSignal::kNone;
    if (key == kit::key::kDown) signal = window.Down();
    if (key == kit::key::kUp) signal = window.Up();
    if (key == kit::key::kHome) signal = window.Home();
    if (key == kit::key::kEnd) signal = window.End();
    SoundListSignal(session, signal);
  }
}

}  // namespace callzone
