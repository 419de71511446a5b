#pragma once
// The three tables the program loads at start and never changes afterwards. Slot 0 of each is never
// used; records fill slots 1 upward in file order.

#include <array>
#include <cstdint>
#include <string>

namespace callzone {

struct AreaRecord {
  int16_t AreaCode = 0;    // 011 is stored as 11
  std::string AreaServed;  // "entire", "whole" or a place description
  int16_t AreaZone = 0;    // hours east of Greenwich: -10 Hawaii ... -4 Atlantic
  std::string AreaState;   // key of the state or province record
};

struct StateRecord {
  std::string StateName;
  std::string StateCode;  // "CR" stands for Bermuda and the Caribbean islands
  std::string StateCapital;
};

struct CountryRecord {
  std::string CountryName;  // a trailing "*" marks a country with several time zones
  int16_t CountryCode = 0;
  int16_t CountryZone = 0;  // hours east of Greenwich
};

constexpr int kAreaCapacity = 155;
constexpr int kStateCapacity = 90;
constexpr int kCountryCapacity = 250;

// Whatever the number of state records, the area lookup matches keys in slots 1 to 57 and the
// state list offers slots 1 to 56.
constexpr int kStateSlotsSearched = 57;
constexpr int kStateSlotsOffered = 56;

struct AreaTable {
  std::array<AreaRecord, kAreaCapacity + 1> slots;
  int16_t NumAreas = 0;
};

struct StateTable {
  std::array<StateRecord, kStateCapacity + 1> slots;
};

struct CountryTable {
  std::array<CountryRecord, kCountryCapacity + 1> slots;
  int16_t NumCountries = 0;
};

// The user's zone as TIMEZONE.CFG keeps it.
struct ZoneSetting {
  int16_t ZoneChoice = 9;  // the zone chooser's row, 7 to 14
  std::string HomeZoneName = " Central     ";
  int16_t HomeZone = 6;  // hours west of Greenwich
};

}  // namespace callzone
