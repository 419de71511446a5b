// callzone's files from any bytes: the first byte picks the file (area codes, states, countries,
// TIMEZONE.CFG, a help text), the rest is its content. Tables are never written past their
// capacity, and a zone the program reads is written and read back the same (unless its name
// holds a double quote, which only a file, never the zone chooser, can give it).

#include <cstdlib>

#include "callzone/data_files.h"
#include "fuzz/pc_fuzzing.h"

namespace {
void CheckZone(std::string_view bytes) {
  callzone::ZoneSetting zone;
  if (!callzone::ParseZoneFile(bytes, zone) || zone.HomeZoneName.find('"') != std::string::npos)
    return;
  callzone::ZoneSetting again;
  if (!callzone::ParseZoneFile(callzone::FormatZoneFile(zone), again)) std::abort();
  if (again.ZoneChoice != zone.ZoneChoice || again.HomeZone != zone.HomeZone ||
      again.HomeZoneName != zone.HomeZoneName) {
    std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes = fuzz::AsText(data + 1, size - 1);
  std::string header;
  switch (data[0] % 5) {
    case 0: {
      auto table = std::make_unique<callzone::AreaTable>();
      callzone::ParseAreaFile(bytes, header, *table);
      if (table->NumAreas < 0 || table->NumAreas > callzone::kAreaCapacity) std::abort();
      break;
    }
    case 1: {
      auto table = std::make_unique<callzone::StateTable>();
      callzone::ParseStateFile(bytes, *table);
      break;
    }
    case 2: {
      auto table = std::make_unique<callzone::CountryTable>();
      callzone::ParseCountryFile(bytes, header, *table);
      if (table->NumCountries < 0 || table->NumCountries > callzone::kCountryCapacity) std::abort();
      break;
    }
    case 3: CheckZone(bytes); break;
    default: {
      const int capacity =
          data[0] < 128 ? callzone::kProgramHelpCapacity : callzone::kTimeHelpCapacity;
      if (callzone::SplitHelpLines(bytes, capacity).size() > static_cast<size_t>(capacity))
        std::abort();
    }
  }
  return 0;
}
