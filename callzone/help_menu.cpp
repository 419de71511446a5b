#include "callzone/data_files.h"
#include "callzone/help.h"
#include "callzone/keyboard.h"
#include "callzone/loader.h"
#include "callzone/screens.h"
#include "callzone/text_pager.h"

namespace callzone {

void HelpMenu(Session& session) {
  Console& console = session.console;
  for (;;) {
    DrawHelpScreen(session);
    console.SetColour(kBlack, kBlack);
    console.Locate(25, 1);
    console.Spaces(15);
    console.SetColour(kBlack, kGrey);
    // The clock line is not refreshed while the help menu waits.
    for (bool redraw = false; !redraw;) {
      std::optional<kit::Key> key = UpperCase(PollKey(session));
      // The menu marks R of "Rizodivez" as the letter of the program's own help; C, its file's
      // initial, chooses it too.
      if (key == kit::key::Char('C') || key == kit::key::Char('R')) {
        HelpFileTopic(session, kProgramHelpFileName, kProgramHelpCapacity);
        redraw = true;
      } else if (key == kit::key::Char('U')) {
        HelpFileTopic(session, kTimeHelpFileName, kTimeHelpCapacity);
        redraw = true;
      } else if (key == kit::key::Char('D')) {
        DaylightTopic(session);
      } else if (key == kit::key::Char('M')) {
        MultiZoneTopic(session);
      } else if (key == kit::key::Char('Z')) {
        ZoneNumbersTopic(session);
        redraw = true;
      } else if (key == kit::key::kEsc) {
        return;
      }
    }
  }
}

void HelpFileTopic(Session& session, const std::string& name, int capacity) {
  DrawHelpReadingScreen(session);
  std::optional<std::vector<std::string>> read = ReadHelpLines(session, name, capacity);
  if (!read) RunTimeError(session, "the help file " + name + " cannot be opened.");
  // The pager counts lines from 1.
  std::vector<std::string> lines(1);
  lines.insert(lines.end(), read->begin(), read->end());
  TextPager(session, {4, 33, 48, 19, false}, static_cast<int>(read->size()), lines);
  BlankBox(session, 3, 31, 46, 19, kGrey);
}

}  // namespace callzone
