#pragma once
// Option 3, "Install to Hard Drive": every catalogue entry, the two hidden ones included, into one
// directory; first everything on disk 1, then, once disk 2 is in, everything on disk 2.

#include "installer/session.h"

namespace installer {

void InstallIssue(Session& session);

}  // namespace installer
