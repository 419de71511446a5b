#pragma once
// The installer's one screen: the background picture and the texts written on it.

#include "installer/session.h"

namespace installer {

// The picture unpacked into video memory, then the magazine's name, the issue number, the red
// bar's "COPY", the two headings and the help line.
void ShowMainScreen(Session& session);

// "COPY" after the bar's arrow, blanking the bar up to column 46 (what a title left there).
void WriteBarCopy(kit::ScreenWriter& screen);

}  // namespace installer
