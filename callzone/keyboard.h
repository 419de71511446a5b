#pragma once
// Keys as the program reads them: the kit's keys (kit/key.h), through the BIOS keyboard service.

#include <optional>

#include "callzone/session.h"
#include "kit/key.h"

namespace callzone {

// A key if one is waiting; the poll itself lets the PC idle until the next tick.
std::optional<kit::Key> PollKey(Session& session);
// Polls until a key arrives; letters come back in upper case. The clock line is not refreshed.
kit::Key GetKey(Session& session);
// Letters a to z as A to Z; no key stays no key.
std::optional<kit::Key> UpperCase(std::optional<kit::Key> key);

}  // namespace callzone
