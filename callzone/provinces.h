#pragma once
// The Canadian area codes whose place and served text the program knows itself, whatever the
// area table says: the area lookup names the province from here, and the state list names the
// province of a code that serves a whole one.

#include <cstdint>
#include <optional>
#include <string>

namespace callzone {

struct ProvinceEntry {
  int16_t code;
  const char* place;
  const char* served;
  // What the state list shows for a code that serves the whole province ("" for the others).
  const char* listed;
};

std::optional<ProvinceEntry> ProvinceFor(int16_t code);

}  // namespace callzone
