/*
 * Writes text, pages it, waits for keys and reads answers through DOS calls made for the session's
 * process.
 */
#include "platform/command/prompt_session.h"

#include <span>

#include "platform/command/internal_commands.h"
#include "platform/dos/dos_calls.h"

namespace pc::command {

void Say(PromptSession& session, std::string_view text) {
  dos::Write(session.context, dos::kStdout, text);
}

void SayLine(PromptSession& session, std::string_view text) {
  Say(session, text);
  Say(session, "\r\n");
}

uint8_t WaitForKey(PromptSession& session) {
  uint8_t key = dos::ReadCharacter(session.context);
  // Left unread, this second byte would be taken for the next key.
  if (key == 0) dos::ReadCharacter(session.context);  // the scan code of an extended key
  return key;
}

void PagedLines::Line(std::string_view text) {
  SayLine(session_, text);
  // Without pause the && stops before the count moves; with it, the 23rd line waits for a key and
  // the count starts again.
  if (pause_ && ++lines_ == kLinesPerPage) {
    lines_ = 0;
    Say(session_, message::kPressAnyKey);
    WaitForKey(session_);
    Say(session_, "\r\n");
  }
}

std::string ReadAnswer(PromptSession& session, size_t limit) {
  std::string line;
  uint8_t byte = 0;
  while (line.size() < limit) {
    // Reading single bytes leaves what follows the line feed in a redirected file for the next
    // reader.
    dos::Result<size_t> read = dos::Read(session.context, dos::kStdin, std::span(&byte, 1));
    // End of input, an error and Ctrl-Z end the line too, so an empty result need not mean an
    // empty line.
    if (!read.ok() || read.value == 0 || byte == '\n' || byte == 0x1A) break;
    if (byte != '\r') line.push_back(static_cast<char>(byte));
  }
  return line;
}

}  // namespace pc::command
