#pragma once
// The machine's last screen, printed into the normal terminal when the PC stops, so that what a
// program leaves standing stays standing and its last messages stay readable.

#include <string>

#include "platform/frontend/terminal/screen_style.h"
#include "platform/machine/display.h"

namespace pc::terminal {

// True when the screen shows nothing (only blanks on black, or a graphics mode).
bool ScreenIsBlank(const DisplayView& view);

// The rows down to the last one that shows something, each without its blank end and followed by
// CR LF, in the screen's colours (plain light grey on black in the terminal's own colours). Empty
// for a blank screen.
std::string FinalScreen(const DisplayView& view, const StyleOptions& options);

}  // namespace pc::terminal
