#pragma once
// DOS users leave a shell by typing EXIT, in whatever case; a Linux shell knows only `exit`. The
// interpreter watches the line typed at the hosted shell's prompt: the printable characters since
// the last Enter, Backspace rubbing out. When Enter ends a line that is the word exit in any case
// but the shell's own (EXIT, Exit), the interpreter ends the shell itself, as closing its terminal
// would (so this works in every shell). A line edited with any other key (cursor keys, history,
// Tab, control keys) is not known and never counts.

#include <string>

#include "platform/command/key_translator.h"

namespace pc::command {

class ExitWordWatch {
 public:
  // Notes one key typed at the shell, before it is sent. True when it is the Enter that ends a
  // line saying EXIT: it should not be sent, and the shell should be ended.
  bool Typed(const TypedKey& key);

 private:
  std::string line_;
  bool known_ = true;
};

}  // namespace pc::command
