#pragma once
// The layouts of the program's files, read from and written to byte buffers: the three table files,
// TIMEZONE.CFG and the help texts. Reading files through DOS is the loader's business (loader.h).
//
// A table file with more records than its table holds has its extra records ignored: the tables
// are never written past their capacity.

#include <string>
#include <string_view>
#include <vector>

#include "callzone/tables.h"

namespace callzone {

inline constexpr char kAreaFileName[] = "AREACOD1.DAT";
inline constexpr char kStateFileName[] = "STATCOD1.DAT";
inline constexpr char kCountryFileName[] = "COUNCODE.DAT";
inline constexpr char kZoneFileName[] = "TIMEZONE.CFG";
inline constexpr char kProgramHelpFileName[] = "CALLZONE.HLP";
inline constexpr char kTimeHelpFileName[] = "UT_TIME.HLP";
inline constexpr int kProgramHelpCapacity = 500;
inline constexpr int kTimeHelpCapacity = 100;

// Each parser returns false when the bytes do not hold what the format asks for (text where a
// number belongs, a record cut short); what was read up to then stays in the table.
bool ParseAreaFile(std::string_view bytes, std::string& header, AreaTable& table);
bool ParseStateFile(std::string_view bytes, StateTable& table);
bool ParseCountryFile(std::string_view bytes, std::string& header, CountryTable& table);
bool ParseZoneFile(std::string_view bytes, ZoneSetting& zone);

// TIMEZONE.CFG as the program writes it: 9," Central     ",6 and CR LF.
std::string FormatZoneFile(const ZoneSetting& zone);

// The lines of a help text, ended by CR LF (a bare LF is taken as well), blanks kept; at most
// `capacity` lines, the rest dropped.
std::vector<std::string> SplitHelpLines(std::string_view bytes, int capacity);

}  // namespace callzone
