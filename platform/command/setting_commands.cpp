// SET, PATH, PROMPT, ECHO, CLS, VER, DATE, TIME, PAUSE and REM.

#include <cstdio>
#include <string>

#include "platform/bios/bios_calls.h"
#include "platform/command/clock_text.h"
#include "platform/command/command_words.h"
#include "platform/command/internal_commands.h"
#include "platform/command/prompt_text.h"
#include "platform/dos/dos_calls.h"

namespace pc::command {

namespace {

constexpr char kOutOfSpace[] = "Out of environment space";
// Attribute byte for light grey on black, given to the cells CLS blanks.
constexpr uint8_t kNormalText = 0x07;

// The result is a view into `text`, not a copy, so it is valid only as long as the caller's
// characters are.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

void SetVariable(PromptSession& session, std::string_view name, std::string_view value) {
  if (!session.environment.Set(name, value)) SayLine(session, kOutOfSpace);
}

// DATE and TIME: the value on the command line, or asked for until it is one DOS takes (an
// empty answer keeps the clock as it is).
template <class Value>
void SetClock(PromptSession& session, std::string_view given, const char* question,
              const char* invalid, std::optional<Value> (*parse)(std::string_view),
              bool (*set)(dos::ProcessContext&, const Value&)) {
  std::string answer(given);
  for (;;) {
    // Empty on the first pass when the command had no value, and on later passes because a refused
    // answer is cleared below.
    if (answer.empty()) {
      Say(session, question);
      answer = std::string(Trimmed(ReadAnswer(session)));
      if (answer.empty()) return;
    }
    std::optional<Value> value = parse(answer);
    // Text that parses can still be refused by DOS, so both must succeed. The order matters:
    // `value` may be dereferenced only once it is known to hold something.
    if (value && set(session.context, *value)) return;
    SayLine(session, invalid);
    // Forces the question on the next pass; otherwise the same refused text would be parsed again
    // for ever.
    answer.clear();
  }
}

}  // namespace

void Set(PromptSession& session, std::string_view tail) {
  std::string_view text = Trimmed(tail);
  if (text.empty()) {
    for (const std::string& entry : session.environment.strings()) SayLine(session, entry);
    return;
  }
  size_t equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0)
    return SayLine(session, message::kSyntaxError);
  // Only the name loses the blanks next to the equals sign: "A = b" sets "A" to " b". With nothing
  // after the sign, an empty value is passed on.
  SetVariable(session, Trimmed(text.substr(0, equals)), text.substr(equals + 1));
}

void Path(PromptSession& session, std::string_view tail) {
  std::string_view text = Trimmed(tail);
  // "PATH=C:\DOS" and "PATH C:\DOS" mean the same, and "PATH =" alone shows the path as a bare
  // PATH does.
  if (!text.empty() && text.front() == '=') text = Trimmed(text.substr(1));
  if (text.empty()) {
    std::optional<std::string> path = session.environment.Get("PATH");
    return SayLine(session, path ? "PATH=" + *path : "No Path");
  }
  // A lone ";" sets an empty path; anything else is stored in upper case.
  SetVariable(session, "PATH", text == ";" ? "" : DosUpperCase(text));
}

void Prompt(PromptSession& session, std::string_view tail) {
  std::string_view text = Trimmed(tail);
  SetVariable(session, "PROMPT", text.empty() ? std::string_view(kDefaultPrompt) : text);
}

void Echo(PromptSession& session, std::string_view tail) {
  // "ECHO." and "ECHO " followed by nothing else print an empty line.
  if (!tail.empty() && tail.front() == '.') return SayLine(session, tail.substr(1));
  // The trimmed text only selects the case. What is printed comes from `tail` less its first
  // character, so further leading blanks survive: "  hi" prints " hi".
  std::string_view text = Trimmed(tail);
  if (text.empty()) return SayLine(session, session.echo ? "ECHO is on" : "ECHO is off");
  if (SameName(text, "ON")) session.echo = true;
  else if (SameName(text, "OFF")) session.echo = false;
  else SayLine(session, tail.substr(1));
}

void ClearScreen(PromptSession& session, std::string_view) {
  // A count of 0 blanks the whole window, here all 25 rows of 80 columns. Scrolling leaves the
  // cursor where it was, so it is sent home separately.
  bios::Scroll(session.context.machine, true, 0, {0, 0}, {24, 79}, kNormalText);
  bios::SetCursor(session.context.machine, {0, 0});
  session.screen_cleared = true;
}

void Version(PromptSession& session, std::string_view) {
  dos::Version version = dos::GetVersion(session.context);
  char line[48];
  // The minor number is padded to two digits, so 3 and 0 give "3.00".
  std::snprintf(line, sizeof line, "Lumenary DOS Version %u.%02u", version.major, version.minor);
  SayLine(session, "");
  SayLine(session, line);
}

void DateCommand(PromptSession& session, std::string_view tail) {
  if (Trimmed(tail).empty())
    SayLine(session, "Current date is " + DateText(dos::GetDate(session.context)));
  // A value in the tail is tried first, and the question appears only if it is refused.
  SetClock<dos::Date>(session, Trimmed(tail), "Enter new date (mm-dd-yy): ", "Invalid date",
                      ParseDate, dos::SetDate);
}

void TimeCommand(PromptSession& session, std::string_view tail) {
  if (Trimmed(tail).empty()) {
    SayLine(session,
            "Current time is " + TimeText(dos::GetTime(session.context), /*twelve_hour=*/true));
  }
  SetClock<dos::Time>(session, Trimmed(tail), "Enter new time: ", "Invalid time", ParseTime,
                      dos::SetTime);
}

void Pause(PromptSession& session, std::string_view) {
  Say(session, message::kPressAnyKey);
  WaitForKey(session);
  Say(session, "\r\n");
}

// Ignores its tail, so a remark may hold any text.
void Remark(PromptSession&, std::string_view) {}

}  // namespace pc::command
