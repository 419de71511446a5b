#pragma once
// What the commands of the DOS prompt share while the interpreter runs: its process, its
// environment, the ECHO state, ERRORLEVEL, and the ways to write to standard output. Everything
// goes through DOS (int 21h), so a redirected standard output takes the commands' text too.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/command/environment_block.h"
#include "platform/dos/program.h"

namespace pc::command {

// Thrown by the interpreter's Ctrl-C and critical-error hooks when the user breaks off one of the
// interpreter's own commands (^C, or Abort at "Abort, Retry, Fail?"): the command is abandoned
// and the prompt comes back, as with DOS's own interpreter. It never leaves the interpreter.
struct CommandBroken {};

struct PromptSession {
  dos::ProcessContext& context;
  EnvironmentBlock& environment;
  // HOST: the user's own shell in the host folder of the current directory; its exit status.
  std::function<int()> host_shell;
  bool echo = true;
  uint8_t errorlevel = 0;
  bool exit_requested = false;
  bool screen_cleared = false;  // CLS: the next prompt comes at the top, without a blank line
};

// Writes to standard output (handle 1).
void Say(PromptSession& session, std::string_view text);
void SayLine(PromptSession& session, std::string_view text);

// Waits for one key at standard input (Ctrl-C checked), as PAUSE and DIR /P do; the character.
uint8_t WaitForKey(PromptSession& session);

// Lines written a screenful at a time when `pause` is set: after each screenful (less the pause
// line and the line typed) "Press any key to continue . . ." waits for a key, as DIR /P does.
class PagedLines {
 public:
  PagedLines(PromptSession& session, bool pause) : session_(session), pause_(pause) {}
  void Line(std::string_view text);

 private:
  static constexpr int kLinesPerPage = 23;
  PromptSession& session_;
  bool pause_;
  int lines_ = 0;
};

// One line from standard input (the keyboard, or a redirected file), without its CR LF.
std::string ReadAnswer(PromptSession& session, size_t limit = 127);

}  // namespace pc::command
