#pragma once
// Text-entry procedures for the browser, offered by a launcher setting: the question is asked on
// the bottom row with the kit's one-line editor (Enter accepts, Esc refuses), and the row is put
// back afterwards. Without them the commands that ask for a text do nothing.

#include "viewer/text_browser.h"

namespace viewer {

void InstallTextEntry(TextBrowser& browser);

}  // namespace viewer
