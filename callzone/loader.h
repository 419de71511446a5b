#pragma once
// The program's files through DOS: loading the tables and the user's zone at start, writing
// TIMEZONE.CFG, reading a help text.

#include <optional>
#include <string>
#include <vector>

#include "callzone/session.h"

namespace callzone {

// Loads AREACOD1.DAT, STATCOD1.DAT, COUNCODE.DAT and TIMEZONE.CFG in that order, each opened, read
// to its end and closed before the next. A file that is missing or does not hold what its format
// asks for ends the program with the missing-file message naming it; this does not return then.
void LoadTables(Session& session);

// Writes TIMEZONE.CFG anew from the zone state; false when DOS refused.
bool SaveZone(Session& session);

// The lines of a help file, at most `capacity`; nullopt when it cannot be opened or read.
std::optional<std::vector<std::string>> ReadHelpLines(Session& session, const std::string& name,
                                                      int capacity);

// Ends the program with a one-line report of a failure after start-up; does not return.
[[noreturn]] void RunTimeError(Session& session, const std::string& what);

}  // namespace callzone
