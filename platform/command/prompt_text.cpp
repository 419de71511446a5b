/*
 * Expands a prompt string in one pass from left to right, copying plain characters and replacing
 * each $ pair with its text. Drive, directory, date, time and version are asked of DOS at that
 * moment, so the result holds only for the prompt about to be shown.
 */
#include "platform/command/prompt_text.h"

#include <cstdio>

#include "platform/command/clock_text.h"
#include "platform/dos/dos_calls.h"

namespace pc::command {

std::string CurrentPlace(dos::ProcessContext& context) {
  // Drives count from 0, so drive 2 gives "C:".
  std::string drive = std::string(1, static_cast<char>('A' + dos::CurrentDrive(context))) + ":";
  dos::Result<std::string> directory = dos::CurrentDirectory(context);
  if (!directory.ok()) return drive;
  // The backslash is added here, so an empty directory text gives the root, "C:\".
  return drive + "\\" + directory.value;
}

std::string PromptText(dos::ProcessContext& context, std::string_view prompt) {
  std::string text;
  for (size_t at = 0; at < prompt.size(); ++at) {
    // A $ at the very end has no code after it and is shown as it is.
    if (prompt[at] != '$' || at + 1 == prompt.size()) {
      text.push_back(prompt[at]);
      continue;
    }
    // The code is consumed together with its $, so "$$P" gives "$P" and not a directory.
    char code = prompt[++at];
    if (code >= 'a' && code <= 'z') code = static_cast<char>(code - 'a' + 'A');
    switch (code) {
      case 'P': text += CurrentPlace(context); break;
      case 'N': text.push_back(static_cast<char>('A' + dos::CurrentDrive(context))); break;
      case 'G': text.push_back('>'); break;
      case 'L': text.push_back('<'); break;
      case 'B': text.push_back('|'); break;
      case 'Q': text.push_back('='); break;
      case '$': text.push_back('$'); break;
      case '_': text += "\r\n"; break;
      case 'E': text.push_back('\x1B'); break;
      // Steps back, blanks the character there and steps back again, since a backspace alone only
      // moves the cursor.
      case 'H': text += "\b \b"; break;
      case 'D': text += DateText(dos::GetDate(context)); break;
      case 'T': text += TimeText(dos::GetTime(context), /*twelve_hour=*/false); break;
      case 'V': {
        dos::Version version = dos::GetVersion(context);
        char line[40];
        std::snprintf(line, sizeof line, "DOS Version %u.%02u", version.major, version.minor);
        text += line;
        break;
      }
      default: break;
    }
  }
  return text;
}

}  // namespace pc::command
