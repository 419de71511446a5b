/*
 * Finds a Canadian area code by scanning a fixed table from the top; a code outside the table
 * gives nothing.
 */
#include "callzone/provinces.h"

#include <array>

namespace callzone {

namespace {
// Ontario and Quebec are divided among several codes, so their rows leave the listed text empty;
// the rows served "whole" fill it.
constexpr std::array<ProvinceEntry, 15> kProvinceTable = {{
    {204, "Manitoba", "whole", "Manitoba"},
    {306, "Saskatchewan", "whole", "Saskatchewan"},
    {403, "Alberta", "whole", "Alberta & the territories"},
    {416, "Ontario", "Toronto", ""},
    {418, "Quebec", "Quebec City & eastern", ""},
    {506, "New Brunswick", "whole", "New Brunswick"},
    {514, "Quebec", "Montreal", ""},
    {519, "Ontario", "Windsor", ""},
    {604, "British Columbia", "whole", "British Columbia"},
    {613, "Ontario", "Ottawa", ""},
    {705, "Ontario", "Sault Ste Marie & eastern", ""},
    {709, "Newfoundland", "whole", "Newfoundland"},
    {807, "Ontario", "Thunder Bay & western", ""},
    {819, "Quebec", "Sherbrooke & western", ""},
    {902, "Nova Scotia & Prince Edward Isle", "whole", "Nova Scotia & Prince Edward Island"},
}};
}  // namespace

// The result is a copy whose pointers refer to string literals, so it may be kept for the whole
// run.
std::optional<ProvinceEntry> ProvinceFor(int16_t code) {
  for (const ProvinceEntry& entry : kProvinceTable)
    if (entry.code == code) return entry;
  return std::nullopt;
}

}  // namespace callzone
