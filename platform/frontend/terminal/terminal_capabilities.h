#pragma once
// What the terminfo database says of a TERM, asked once before the screen is taken.

#include <string>

namespace pc::terminal {

enum class CursorAddressing {
  kYes,
  kNo,
  // The database has no entry for the TERM (or no database is there): the screen is drawn with
  // xterm's sequences anyway, as most terminals today understand them.
  kUnknown,
};

// Whether the terminal named `term` can move its cursor to a row and column (terminfo's `cup`).
CursorAddressing CursorAddressingOf(const std::string& term);

}  // namespace pc::terminal
