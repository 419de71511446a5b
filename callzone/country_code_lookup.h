#pragma once
// Command C: every country that uses an international dialling code, page by page.

#include "callzone/session.h"

namespace callzone {

void CountryCodeLookup(Session& session);

}  // namespace callzone
