#include "callzone/loader.h"

#include "callzone/data_files.h"
#include "callzone/failing_critical_errors.h"
#include "callzone/screens.h"
#include "callzone/sound.h"
#include "kit/file_replace.h"
#include "platform/dos/dos_calls.h"

namespace callzone {

namespace {
namespace dos = pc::dos;

// No file of the program comes near this; a larger one is read only this far.
constexpr size_t kLargestFile = 1 << 20;
constexpr uint8_t kFailureExitCode = 1;

std::optional<std::string> ReadWholeFile(Session& session, const std::string& name) {
  dos::Result<std::string> bytes = dos::ReadWholeFile(session.context, name, kLargestFile);
  if (!bytes.ok()) return std::nullopt;
  return std::move(bytes.value);
}

[[noreturn]] void MissingFile(Session& session, const char* name) {
  Console& console = session.console;
  console.SetBackground(kBlack);
  Tone(session, 400, 0.5);
  console.ClearScreen();
  console.Locate(11, 11);
  console.Print(" Missing the file " + std::string(name) + "  Copy it from your master disk.");
  Pause(session, 2);
  dos::Terminate(session.context, kFailureExitCode);
}

// Reads the file and hands its bytes to `parse`; any failure is the missing-file end.
template <class Parse>
void LoadFile(Session& session, const char* name, Parse parse) {
  std::optional<std::string> bytes = ReadWholeFile(session, name);
  if (!bytes || !parse(*bytes)) MissingFile(session, name);
}
}  // namespace

void LoadTables(Session& session) {
  ProgramState& state = session.state;
  LoadFile(session, kAreaFileName, [&](const std::string& bytes) {
    return ParseAreaFile(bytes, state.AreaHeader, state.areas);
  });
  LoadFile(session, kStateFileName,
           [&](const std::string& bytes) { return ParseStateFile(bytes, state.states); });
  LoadFile(session, kCountryFileName, [&](const std::string& bytes) {
    return ParseCountryFile(bytes, state.CountryHeader, state.countries);
  });
  LoadFile(session, kZoneFileName, [&](const std::string& bytes) {
    ZoneSetting zone;
    if (!ParseZoneFile(bytes, zone)) return false;
    state.ZoneChoice = zone.ZoneChoice;
    state.HomeZoneName = zone.HomeZoneName;
    state.HomeZone = zone.HomeZone;
    return true;
  });
}

bool SaveZone(Session& session) {
  // A write-protected or missing disk is this program's own message, not DOS's prompt.
  FailingCriticalErrors failing(session.context);
  const ProgramState& state = session.state;
  std::string bytes = FormatZoneFile({state.ZoneChoice, state.HomeZoneName, state.HomeZone});
  // The program does not start without the file, so a new one that could not be written whole
  // never takes the old one's place.
  return kit::ReplaceFile(session.context, kZoneFileName, bytes, {"TZNEW", "TZOLD"});
}

std::optional<std::vector<std::string>> ReadHelpLines(Session& session, const std::string& name,
                                                      int capacity) {
  std::optional<std::string> bytes = ReadWholeFile(session, name);
  if (!bytes) return std::nullopt;
  return SplitHelpLines(*bytes, capacity);
}

void RunTimeError(Session& session, const std::string& what) {
  Console& console = session.console;
  console.SetColour(kGrey, kBlack);
  console.ClearScreen();
  console.ShowCursor(6, 7);
  console.PrintLine("Run-time error: " + what);
  dos::Terminate(session.context, kFailureExitCode);
}

}  // namespace callzone
