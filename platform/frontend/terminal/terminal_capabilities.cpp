#include "platform/frontend/terminal/terminal_capabilities.h"

#include <cstdint>

// term.h defines every capability's short name as a macro (lines, columns, ...), so it stays in
// this file alone.
#include <curses.h>
#include <term.h>

namespace pc::terminal {

CursorAddressing CursorAddressingOf(const std::string& term) {
  int found = 0;
  // No file descriptor: only the entry is wanted, not the window's size.
  const bool set_up = setupterm(term.c_str(), -1, &found) == OK;
  // A printer's entry (hardcopy) is found and refused all the same: it has no cursor to move.
  CursorAddressing result = found != 1 ? CursorAddressing::kUnknown : CursorAddressing::kNo;
  if (set_up) {
    const char* cup = tigetstr("cup");
    // (char*)-1 would say that cup is not a string capability at all.
    if (cup != nullptr && reinterpret_cast<std::intptr_t>(cup) != -1)
      result = CursorAddressing::kYes;
  }
  if (cur_term != nullptr) del_curterm(cur_term);
  return result;
}

}  // namespace pc::terminal
