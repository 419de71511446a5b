#include "platform/frontend/terminal/terminal_capabilities.h"

// term.h defines every capability's short name as a macro (lines, columns, ...), so it stays in
// this file alone.
#include <curses.h>
#include <term.h>

namespace pc::terminal {

CursorAddressing CursorAddressingOf(const std::string& term) {
  int status = 0;
  // No file descriptor: only the entry is wanted, not the window's size.
  if (setupterm(term.c_str(), -1, &status) != OK) return CursorAddressing::kUnknown;
  const char* cup = tigetstr("cup");
  const bool addressable = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  return addressable ? CursorAddressing::kYes : CursorAddressing::kNo;
}

}  // namespace pc::terminal
