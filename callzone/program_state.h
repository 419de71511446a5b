#pragma once
// The program's global state: one instance lives for the whole run. The tables and DaylightFlag are
// set at start-up and never change afterwards; the zone values change only through the zone
// chooser of the utilities menu.

#include <cstdint>
#include <string>

#include "callzone/tables.h"

namespace callzone {

struct ProgramState {
  int16_t HomeZone = 6;      // hours to add to the PC's clock to get Greenwich time
  std::string HomeZoneName;  // " Central     ", or " Greenwich " for a typed zone
  int16_t ZoneChoice = 9;    // the zone chooser's row, 7 to 14
  int16_t DaylightFlag = 0;  // 1 from April to September
  int16_t LookupCount = 0;   // area codes found since start
  std::string VersionText = "Version 1.0";
  std::string LastUpdatedText = "  - Last Updated 2/12/92";
  std::string AreaHeader;
  std::string CountryHeader;

  AreaTable areas;
  StateTable states;
  CountryTable countries;
};

}  // namespace callzone
