#pragma once
// Redirection of a command's standard input and output (< file, > file, >> file) the DOS way:
// the file is opened through DOS and made handle 0 or 1 of the interpreter (46h) for the one
// command, so a program started then inherits it; afterwards the handles are put back.

#include <optional>

#include "platform/command/command_words.h"
#include "platform/command/prompt_session.h"

namespace pc::command {

class Redirection {
 public:
  explicit Redirection(PromptSession& session) : session_(session) {}
  ~Redirection();
  Redirection(const Redirection&) = delete;
  Redirection& operator=(const Redirection&) = delete;

  // False, with DOS's message said, when a file cannot be opened or made.
  bool Apply(const Redirections& redirections);

 private:
  bool Point(uint16_t standard, std::optional<uint16_t> file, std::optional<uint16_t>& saved);

  PromptSession& session_;
  std::optional<uint16_t> saved_input_, saved_output_;
};

}  // namespace pc::command
