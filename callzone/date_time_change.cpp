// The time and date changes of the utilities menu. They go to DOS, whose clock lasts beyond the
// run.

#include "callzone/date_time_entry.h"
#include "callzone/edit_field.h"
#include "callzone/screens.h"
#include "callzone/utilities.h"
#include "platform/dos/dos_calls.h"

namespace callzone {

namespace {
// The heading, the rule and the prompt at column 52, then the emptied key line and field.
void AskForEntry(Session& session, const char* heading, const char* prompt) {
  Console& console = session.console;
  console.SetColour(kBlack, kGrey);
  console.Locate(5, 52);
  console.PrintLine(heading);
  console.Locate(6, 52);
  console.PrintLine(std::string(8, '\xC4'));
  console.Locate(9, 52);
  console.PrintLine(prompt);
  console.SetColour(kBlack, kBlack);
  console.Locate(25, 1);
  console.Spaces(60);
  console.Locate(10, 52);
  console.Spaces(13);
  console.SetForeground(kBrightWhite);
}
}  // namespace

void TimeChange(Session& session) {
  AskForEntry(session, "Change to", "Enter new time (hh:mm:ss) ");
  std::optional<std::string> entered = EditField(session, 10, 52, 13, "0123456789:");
  session.console.SetColour(kBlack, kGrey);
  if (!entered) return;
  std::optional<TimeEntry> time = ReadTimeEntry(*entered);
  if (!time) return;
  BlankArea(session, 4, 10, 52, 79, kBlack, kGrey);
  pc::dos::SetTime(session.context,
                   {static_cast<uint8_t>(time->hour), static_cast<uint8_t>(time->minute),
                    static_cast<uint8_t>(time->second), 0});
  DrawUtilitiesScreen(session);
}

void DateChange(Session& session) {
  AskForEntry(session, "Change To", "Enter new date (mm-dd-yy) ");
  std::optional<std::string> entered = EditField(session, 10, 52, 13);
  session.console.SetColour(kBlack, kGrey);
  if (!entered) return;
  std::optional<DateEntry> date = ReadDateEntry(*entered);
  if (!date) return;
  BlankArea(session, 4, 11, 52, 79, kBlack, kGrey);
  // A date DOS refuses (30 February) leaves the date as it was.
  pc::dos::SetDate(session.context,
                   {static_cast<uint16_t>(date->year), static_cast<uint8_t>(date->month),
                    static_cast<uint8_t>(date->day), 0});
  DrawUtilitiesScreen(session);
}

}  // namespace callzone
