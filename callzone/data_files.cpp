/*
 * Turns file bytes into table records and help lines, and a zone setting into bytes again. The
 * table parsers read items in a fixed order and store a record once all its items are there,
 * filling slots from 1 upwards. They stop at the end of the data or at the table's capacity, and
 * both count as success.
 */
#include "callzone/data_files.h"

#include "callzone/item_reader.h"
#include "callzone/number_text.h"

namespace callzone {

// The count is cleared first, so a missing header leaves an empty table. It rises after a record
// is stored: with two whole records and a third cut short, the result is false and NumAreas is 2.
bool ParseAreaFile(std::string_view bytes, std::string& header, AreaTable& table) {
  ItemReader reader(bytes);
  table.NumAreas = 0;
  std::optional<std::string> first = reader.ReadText();
  if (!first) return false;
  header = *first;
  while (!reader.AtEnd() && table.NumAreas < kAreaCapacity) {
    auto code = reader.ReadNumber();
    auto served = reader.ReadText();
    auto zone = reader.ReadNumber();
    auto state = reader.ReadText();
    if (!code || !served || !zone || !state) return false;
    AreaRecord& record = table.slots[table.NumAreas + 1];
    record = {*code, *served, *zone, *state};
    ++table.NumAreas;
  }
  return true;
}

// There is no header and no count is handed back, so slots past the last record read keep what
// they held before.
bool ParseStateFile(std::string_view bytes, StateTable& table) {
  ItemReader reader(bytes);
  int count = 0;
  while (!reader.AtEnd() && count < kStateCapacity) {
    auto name = reader.ReadText();
    auto code = reader.ReadText();
    auto capital = reader.ReadText();
    if (!name || !code || !capital) return false;
    table.slots[++count] = {*name, *code, *capital};
  }
  return true;
}

bool ParseCountryFile(std::string_view bytes, std::string& header, CountryTable& table) {
  ItemReader reader(bytes);
  table.NumCountries = 0;
  std::optional<std::string> first = reader.ReadText();
  if (!first) return false;
  header = *first;
  while (!reader.AtEnd() && table.NumCountries < kCountryCapacity) {
    auto name = reader.ReadText();
    auto code = reader.ReadNumber();
    auto zone = reader.ReadNumber();
    if (!name || !code || !zone) return false;
    table.slots[table.NumCountries + 1] = {*name, *code, *zone};
    ++table.NumCountries;
  }
  return true;
}

bool ParseZoneFile(std::string_view bytes, ZoneSetting& zone) {
  ItemReader reader(bytes);
  auto choice = reader.ReadNumber();
  auto name = reader.ReadText();
  auto home = reader.ReadNumber();
  if (!choice || !name || !home) return false;
  // The chooser's cursor stands on the row of ZoneChoice and its wrap works only inside 7 to 14;
  // zones beyond twelve hours from Greenwich do not exist.
  if (*choice < 7 || *choice > 14 || *home < -12 || *home > 12) return false;
  // Assigned after all the checks, so a refused file leaves the caller's setting as it was.
  zone = {*choice, *name, *home};
  return true;
}

std::string FormatZoneFile(const ZoneSetting& zone) {
  // The order must stay the one ParseZoneFile reads: choice, name, home zone.
  return std::to_string(zone.ZoneChoice) + ",\"" + zone.HomeZoneName + "\"," +
         std::to_string(zone.HomeZone) + "\r\n";
}

std::vector<std::string> SplitHelpLines(std::string_view bytes, int capacity) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < bytes.size() && static_cast<int>(lines.size()) < capacity) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Steps past the LF. After a final LF this equals the size and the loop ends, so "A", CR LF
    // gives one line and no empty second one.
    at = end + 1;
    // A last line cut by the end-of-file mark (or by the end of the file) still counts.
    size_t mark = line.find('\x1A');
    // The mark ends the whole text, not just its line: what follows is dropped, and a mark at the
    // start of a line adds no line.
    if (mark != std::string_view::npos) {
      line = line.substr(0, mark);
      if (!line.empty()) lines.emplace_back(line);
      break;
    }
    lines.emplace_back(line);
  }
  return lines;
}

}  // namespace callzone
