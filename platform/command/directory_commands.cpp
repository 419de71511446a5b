// CD (CHDIR), MD (MKDIR), RD (RMDIR), VOL and the change of drive ("A:"), with DOS's messages.

#include <string>

#include "platform/command/command_words.h"
#include "platform/command/dos_path_text.h"
#include "platform/command/internal_commands.h"
#include "platform/command/prompt_text.h"
#include "platform/dos/dos_calls.h"

namespace pc::command {

namespace {

// The one directory a command names; false (and the message said) when there is none or more.
bool OnePath(PromptSession& session, std::string_view tail, std::string& path) {
  Parameters parameters = SplitParameters(tail);
  if (!WordCountFits(session, parameters, 1, 1)) return false;
  path = parameters.words[0];
  // "CD \LMN12\" names the directory as well as "CD \LMN12" (but "\" and "A:\" are the root).
  if (path.size() > 1 && path.back() == '\\' && path[path.size() - 2] != ':') path.pop_back();
  return true;
}

bool IsDriveOnly(const std::string& word) { return word.size() == 2 && word[1] == ':'; }

uint8_t DriveNumber(char letter) { return static_cast<uint8_t>((letter & ~0x20) - 'A'); }

}  // namespace

void ChangeDirectory(PromptSession& session, std::string_view tail) {
  Parameters parameters = SplitParameters(tail);
  if (parameters.words.empty() ||
      (parameters.words.size() == 1 && IsDriveOnly(parameters.words[0]))) {
    if (parameters.words.empty()) return SayLine(session, CurrentPlace(session.context));
    uint8_t drive = DriveNumber(parameters.words[0][0]);
    dos::Result<std::string> directory =
        dos::CurrentDirectory(session.context, static_cast<uint8_t>(drive + 1));
    if (!directory.ok()) return SayLine(session, message::kInvalidDrive);
    return SayLine(session,
                   std::string(1, static_cast<char>('A' + drive)) + ":\\" + directory.value);
  }
  std::string path;
  if (!OnePath(session, tail, path)) return;
  if (!dos::ChangeDirectory(session.context, path).ok())
    SayLine(session, message::kInvalidDirectory);
}

void MakeDirectory(PromptSession& session, std::string_view tail) {
  std::string path;
  if (!OnePath(session, tail, path)) return;
  if (!dos::MakeDirectory(session.context, path).ok())
    SayLine(session, "Unable to create directory");
}

void RemoveDirectory(PromptSession& session, std::string_view tail) {
  std::string path;
  if (!OnePath(session, tail, path)) return;
  if (!dos::RemoveDirectory(session.context, path).ok()) {
    SayLine(session, "Invalid path, not directory,\r\nor directory not empty");
  }
}

void Volume(PromptSession& session, std::string_view tail) {
  Parameters parameters = SplitParameters(tail);
  uint8_t drive = dos::CurrentDrive(session.context);
  if (!parameters.words.empty()) {
    if (!WordCountFits(session, parameters, 1, 1)) return;
    if (!IsDriveOnly(parameters.words[0])) return SayLine(session, message::kInvalidDrive);
    drive = DriveNumber(parameters.words[0][0]);
  }
  if (!dos::FreeSpace(session.context, static_cast<uint8_t>(drive + 1)).ok()) {
    return SayLine(session, message::kInvalidDrive);
  }
  // Drives of this PC are folders, which carry no volume label.
  SayLine(session, "");
  SayLine(session,
          std::string(" Volume in drive ") + static_cast<char>('A' + drive) + " has no label");
}

void SelectDrive(PromptSession& session, uint8_t drive) {
  // Asked first, as DOS reads the disk when the drive becomes current: a missing drive is
  // refused, an empty one asks "Abort, Retry, Fail?".
  if (drive >= 26 || !dos::FreeSpace(session.context, static_cast<uint8_t>(drive + 1)).ok()) {
    return SayLine(session, message::kInvalidDrive);
  }
  dos::SelectDrive(session.context, drive);
}

}  // namespace pc::command
