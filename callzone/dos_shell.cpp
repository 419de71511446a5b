// Shell to DOS: the command interpreter named by COMSPEC runs until the user types EXIT; the drive
// and directory current before it are current again afterwards, whatever the user changed.

#include "callzone/screens.h"
#include "callzone/utilities.h"
#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"

namespace callzone {

namespace {
constexpr uint16_t kPspEnvironment = 0x2C;  // segment of the process's environment
constexpr size_t kEnvironmentLimit = 32768;

// The value of NAME= in the process's environment, or "" when it is not set.
std::string EnvironmentValue(Session& session, std::string_view name) {
  pc::Memory& memory = session.machine.memory();
  uint16_t segment = memory.Read16(pc::FarPtr{session.context.psp, kPspEnvironment});
  if (segment == 0) return "";
  std::string prefix = std::string(name) + "=";
  uint16_t offset = 0;
  while (offset < kEnvironmentLimit) {
    std::string entry = memory.ReadString(pc::FarPtr{segment, offset}, 1024);
    if (entry.empty()) break;
    if (entry.compare(0, prefix.size(), prefix) == 0) return entry.substr(prefix.size());
    offset = static_cast<uint16_t>(offset + entry.size() + 1);
  }
  return "";
}
}  // namespace

void ShellToDos(Session& session) {
  namespace dos = pc::dos;
  Console& console = session.console;
  console.SetColour(kBrightWhite, kBlack);
  console.ClearScreen();
  console.Locate(3, 1);
  console.PrintLine("Type the word EXIT to return to RIZODIVEZ.");

  uint8_t drive = dos::CurrentDrive(session.context);
  dos::Result<std::string> directory = dos::CurrentDirectory(session.context, 0);

  std::string interpreter = EnvironmentValue(session, "COMSPEC");
  if (interpreter.empty()) interpreter = "\\COMMAND.COM";
  dos::Exec(session.context, interpreter, "");

  dos::SelectDrive(session.context, drive);
  if (directory.ok()) dos::ChangeDirectory(session.context, "\\" + directory.value);

  console.SetColour(kBlack, kGrey);
  DrawScreenImage(session, kTitleBarImage);
}

}  // namespace callzone
