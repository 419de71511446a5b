#pragma once
// The DOS prompt: the interpreter's own command language. It shows the prompt (PROMPT, $P$G when
// unset), reads a line with the prompt's line editor, and runs it: a drive change, an internal
// command, or a program or batch file found by name along PATH, with the line's redirections.
// Batch files run line by line with their parameters. ^C and Abort at a critical error break off
// a command of the interpreter's own and bring the prompt back ("Terminate batch job (Y/N)?" in
// a batch file). EXIT ends the prompt; HOST starts the user's own shell.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/command/batch_file.h"
#include "platform/command/command_words.h"
#include "platform/command/environment_block.h"
#include "platform/command/line_editor.h"
#include "platform/command/prompt_session.h"

namespace pc::command {

// The first line of the interactive prompt.
inline constexpr char kPromptGreeting[] =
    "Type EXIT to leave, HOST for your own shell, HELP for the commands.";

class DosPrompt {
 public:
  // `environment_segment` is `environment_size` bytes of the interpreter's own memory.
  DosPrompt(dos::ProcessContext& context, uint16_t environment_segment, uint16_t environment_size,
            std::function<int()> host_shell);

  // Prompts until EXIT; the return code.
  int Run();
  // One command line (COMMAND /C), a batch file run to its end; ERRORLEVEL after it.
  int RunOne(std::string_view line);

 private:
  void ShowPrompt();
  // Runs commands until the batch files started are done (at once when none is).
  void RunBatches();
  void BatchStep();
  void RunLine(std::string_view text);
  void RunCommand(const CommandLine& line);
  bool RunOwnCommand(const std::string& name, std::string_view tail);
  void RunProgram(std::string_view name, std::string_view tail, bool call);
  void Help();
  bool AskToEndBatch();

  EnvironmentBlock environment_;
  PromptSession session_;
  LineHistory history_;
  std::vector<BatchFile> batches_;  // the running one last; CALL nests
  bool echo_before_batch_ = true;
  bool ran_command_ = false;  // a blank line comes before the next prompt
};

}  // namespace pc::command
