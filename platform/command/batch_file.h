#pragma once
// A batch file being run: its lines (read through DOS when it starts), where it stands, and its
// parameters %0-%9 (SHIFT moves them down). Lines come with %0-%9, %% and %NAME% replaced;
// labels (":NAME") are skipped and found by GOTO.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command/environment_block.h"
#include "platform/dos/program.h"

namespace pc::command {

class BatchFile {
 public:
  // nullopt when DOS cannot read the file. `arguments` are the words after the name.
  static std::optional<BatchFile> Load(dos::ProcessContext& context, const std::string& path,
                                       std::string_view typed_name,
                                       std::vector<std::string> arguments);

  // The next line with its replacements made; nullopt at the end of the file.
  std::optional<std::string> NextLine(const EnvironmentBlock& environment);
  // Goes on after the line ":label" (compared on its first 8 characters, any case); false when
  // the file has no such label.
  bool GoTo(std::string_view label);
  void Shift();

  // `line` with %0-%9, %% and %NAME% replaced.
  std::string Expand(std::string_view line, const EnvironmentBlock& environment) const;

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
  std::vector<std::string> parameters_;  // %0 (the name as typed) and what follows
};

// IF [NOT] EXIST file | ERRORLEVEL n | text==text, then a command.
struct Condition {
  bool valid = false;  // false: "Syntax error"
  bool holds = false;
  std::string command;  // what runs when it holds
};
Condition EvaluateCondition(dos::ProcessContext& context, uint8_t errorlevel,
                            std::string_view tail);

}  // namespace pc::command
