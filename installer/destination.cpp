/*
 * Settles which directory the copy goes to. AskDestination edits a copy of the session's path,
 * stores the answer back, then has CheckDestination strip it and test it on disk, offering to
 * create what is not there. A false result means the user abandoned the prompt or declined the new
 * path.
 */
#include "installer/destination.h"

#include "installer/make_path.h"
#include "installer/messages.h"
#include "installer/screen_layout.h"
#include "kit/keyboard.h"
#include "kit/line_editor.h"
#include "kit/question.h"
#include "kit/sound.h"
#include "platform/dos/dos_calls.h"

namespace installer {

namespace {
constexpr int kPathMaxLength = 40;

// A failed query, such as one for a missing path, counts as no directory, and so does a plain file
// of that name.
bool IsDirectory(Session& session, const std::string& path) {
  auto attributes = pc::dos::GetAttributes(session.context, path);
  return attributes.ok() && (attributes.value & pc::dos::attribute::kDirectory);
}
}  // namespace

bool EnterPath(Session& session, std::string& path) {
  kit::ScreenWriter& screen = session.screen;
  pc::ProgramMachine& machine = session.context.machine;
  WriteCentredHelpLine(screen, kPathHelp);
  kit::PromptedLine line;
  line.row = kSecondMessageRow;
  line.column = kMessageColumn;
  line.prompt = "Path Name ";
  line.prompt_attribute = colour::kPathPrompt;
  line.field_attribute = colour::kPathField;
  line.control_attribute = colour::kPathControl;
  line.max_length = kPathMaxLength;
  std::optional<std::string> answer = kit::EditPromptedLine(
      screen, line, path, [&machine] { return kit::ReadKey(machine); },
      [&machine] { kit::ErrorBeep(machine); });
  ClearMessageRow(screen, kSecondMessageRow);
  WriteCentredHelpLine(screen, kMenuHelp);
  if (!answer) return false;
  path = *answer;
  return true;
}

bool CheckDestination(Session& session) {
  std::string& path = session.state.destination_path;
  path = WithoutFinalBackslash(path);
  if (path.size() == 2) return true;  // a bare drive: its root directory
  if (IsDirectory(session, path)) return true;

  kit::ScreenWriter& screen = session.screen;
  pc::ProgramMachine& machine = session.context.machine;
  WriteMessage(screen, kFirstMessageRow, " Path Not Found! ");
  bool make = kit::AskYesNo(screen, kSecondMessageRow, kMessageColumn, "Make new path? ",
                            colour::kQuestion, true, [&machine] { return kit::ReadKey(machine); });
  // Whether the directories could be made shows only later, when the copy needs them.
  if (make)
    MakePath(path, [&session](const std::string& directory) {
      return pc::dos::MakeDirectory(session.context, directory).ok();
    });
  ClearMessageRow(screen, kFirstMessageRow);
  ClearMessageRow(screen, kSecondMessageRow);
  return make;
}

bool AskDestination(Session& session) {
  std::string path = session.state.destination_path;
  if (!EnterPath(session, path)) return false;
  // Stored before the check, so a path declined there is still the one offered at the next prompt.
  session.state.destination_path = path;
  return CheckDestination(session);
}

}  // namespace installer
