#include "callzone/clock_line.h"

#include "callzone/number_text.h"
#include "platform/dos/dos_calls.h"

namespace callzone {

namespace {
// The clock bar's text cells, columns 3 to 26 of row 6.
constexpr int kClockRow = 6;
constexpr int kClockColumn = 3;
constexpr size_t kClockBarWidth = 24;
}  // namespace

TimeOfDay CurrentTime(Session& session) {
  pc::dos::Time time = pc::dos::GetTime(session.context);
  return {time.hour, time.minute};
}

std::string TypedZoneText(int16_t home_zone) {
  return TrimLeft(NumberText(static_cast<int16_t>(-home_zone)));
}

void UpdateClock(Session& session) {
  const ProgramState& state = session.state;
  std::string name = Trim(state.HomeZoneName);
  std::string line = FormatHereTime(CurrentTime(session)) + " " + name;
  if (name == "Greenwich") {
    line += " " + TypedZoneText(state.HomeZone);
  } else {
    line += " Time ";
  }
  Console& console = session.console;
  console.SetColour(kBlack, kGrey);
  // Blanks after the text, so a shorter line leaves no end of a longer one (the placeholder's
  // "Central Time" included) standing; only over the bar, in the line's own colours: where the
  // line stands on other panels' shading (the utilities screen's), the shading stays.
  while (line.size() < kClockBarWidth &&
         console.AttributeAt(kClockRow, kClockColumn + static_cast<int>(line.size())) ==
             console.attribute()) {
    line += ' ';
  }
  console.Locate(kClockRow, kClockColumn);
  console.PrintLine(line);
}

}  // namespace callzone
