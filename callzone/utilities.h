#pragma once
// Command U: the utilities menu with the date, time and zone changes, the shell to DOS and the
// update-status screen (key V, not shown in the menu).

#include "callzone/session.h"

namespace callzone {

void UtilitiesMenu(Session& session);

// Images 9, 5 and 4 with the present date and zone.
void DrawUtilitiesScreen(Session& session);

void TimeChange(Session& session);
void DateChange(Session& session);
// The zone chooser, the typed Greenwich zone and the question whether to save it.
void ZoneChange(Session& session);
// Runs the command interpreter and comes back with the drive and directory it left from.
void ShellToDos(Session& session);
void UpdateStatus(Session& session);

}  // namespace callzone
