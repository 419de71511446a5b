#pragma once
// Command A: what a North American area code serves, the place, the time there and its zone, the
// notes for codes that span two zones or need explaining, and the daylight-time notice.

#include <cstdint>
#include <string>

#include "callzone/session.h"

namespace callzone {

void AreaCodeLookup(Session& session);

// The notes under the served sentence for the codes that have them (from row 9), with the time in
// the neighbouring zone where a code spans two.
void AreaNotes(Session& session, int16_t code, int area_index);

// The zone's name by hours east of Greenwich ("Eastern" for -5); "" for any other value.
std::string AreaZoneName(int16_t area_zone);

}  // namespace callzone
