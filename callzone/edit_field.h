#pragma once
// A one-line entry field for numbers, with a blinking "_" mark after the text. Only the characters
// of AllowedChars are taken; Enter ends the field, Esc gives "9999".

#include <string>

#include "callzone/session.h"

namespace callzone {

// Reads into EnteredText and returns it. The clock line runs while the field waits.
std::string EditField(Session& session, int row, int column, int width);

}  // namespace callzone
