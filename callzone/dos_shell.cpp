// Shell to DOS: the command interpreter named by COMSPEC runs until the user types EXIT; the drive
// and directory current before it are current again afterwards, whatever the user changed.

#include "callzone/screens.h"
#include "callzone/utilities.h"
#include "platform/dos/dos_calls.h"
#include "platform/machine/program_machine.h"

namespace callzone {

void ShellToDos(Session& session) {
  namespace dos = pc::dos;
  Console& console = session.console;
  console.SetColour(kBrightWhite, kBlack);
  console.ClearScreen();
  console.Locate(3, 1);
  console.PrintLine("Type the word EXIT to return to RIZODIVEZ.");

  uint8_t drive = dos::CurrentDrive(session.context);
  dos::Result<std::string> directory = dos::CurrentDirectory(session.context, 0);

  std::string interpreter = dos::EnvironmentVariable(session.context, "COMSPEC").value_or("");
  if (interpreter.empty()) interpreter = "\\COMMAND.COM";
  dos::Exec(session.context, interpreter, "");

  dos::SelectDrive(session.context, drive);
  if (directory.ok()) dos::ChangeDirectory(session.context, "\\" + directory.value);

  console.SetColour(kBlack, kGrey);
  DrawScreenImage(session, kTitleBarImage);
}

}  // namespace callzone
