#pragma once
// The PC's clock as the program reads and shows it: the time of day from DOS, and the clock bar of
// the main menu panel (row 6) that the idle loops keep running.

#include "callzone/clock_arithmetic.h"
#include "callzone/session.h"

namespace callzone {

// The DOS time of day, hours and minutes (seconds are not used).
TimeOfDay CurrentTime(Session& session);

// Prints the time and the user's zone over the clock bar at row 6, column 3, in black on grey:
// " 2:05 pm Central Time " or " 9:40 am Greenwich -5", filled with blanks to the bar's end.
void UpdateClock(Session& session);

// The typed Greenwich zone as the user wrote it: -5, 3, 0.
std::string TypedZoneText(int16_t home_zone);

}  // namespace callzone
