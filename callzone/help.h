#pragma once
// F1: the help menu. Two topics are text files shown in the pager (the program's own help and the
// text on universal time); three are built in (daylight time, zone numbers, countries with several
// zones).

#include <string>

#include "callzone/session.h"

namespace callzone {

void HelpMenu(Session& session);

// Reads the file afresh from its first line and pages through it. A file that cannot be opened
// ends the program with a one-line error.
void HelpFileTopic(Session& session, const std::string& name, int capacity);
void DaylightTopic(Session& session);
void MultiZoneTopic(Session& session);
void ZoneNumbersTopic(Session& session);

}  // namespace callzone
