#pragma once
// Commands S and N: pick a state or province to see its area codes, or a country to see its code
// and how far its clock is from the user's.

#include "callzone/session.h"

namespace callzone {

void StateLookup(Session& session);
void CountryNameLookup(Session& session);

}  // namespace callzone
