/*
 * Runs DOS command lines: each is cut into name, tail and redirections, then run as a drive
 * change, an internal command, a program or a batch file. Batch files form a stack in batches_,
 * and starting one only pushes it; Run or RunBatches then plays the top one line by line through
 * BatchStep, which leads back into RunLine. CommandBroken unwinds a line at ^C, and while a batch
 * is active the loop asks whether to end it. EXIT sets a flag that the loops test between steps.
 */
#include "platform/command/dos_prompt.h"

#include <cstdio>

#include "platform/command/internal_commands.h"
#include "platform/command/program_search.h"
#include "platform/command/prompt_text.h"
#include "platform/command/redirection.h"
#include "platform/dos/dos_calls.h"

namespace pc::command {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr uint16_t kEndedByCtrlC = 1;  // how a program ended, AH of 4Dh

bool IsDriveChange(const std::string& name) {
  return name.size() == 2 && name[1] == ':' && ((name[0] | 0x20) >= 'a' && (name[0] | 0x20) <= 'z');
}

std::string ExecMessage(uint16_t error) {
  switch (error) {
    case dos::error::kNotEnoughMemory: return "Program too big to fit in memory";
    case dos::error::kFileNotFound:
    case dos::error::kPathNotFound: return message::kBadCommand;
    case dos::error::kAccessDenied: return message::kAccessDenied;
    default: return "EXEC failure";
  }
}

}  // namespace

DosPrompt::DosPrompt(dos::ProcessContext& context, uint16_t environment_segment,
                     uint16_t environment_size, std::function<int()> host_shell)
    : environment_(context, environment_segment, environment_size),
      session_{context, environment_, std::move(host_shell)} {
  if (!environment_.Get("PROMPT")) environment_.Set("PROMPT", kDefaultPrompt);
}

int DosPrompt::Run() {
  SayLine(session_, kPromptGreeting);
  ran_command_ = true;
  while (!session_.exit_requested) {
    try {
      if (!batches_.empty()) {
        BatchStep();
        continue;
      }
      ShowPrompt();
      std::string line = ReadCommandLine(session_.context, history_);
      // Enter on an empty line leaves this false, and the next prompt then follows without an
      // extra line break.
      ran_command_ = line.find_first_not_of(kBlanks) != std::string::npos;
      RunLine(line);
    } catch (const CommandBroken&) {
      ran_command_ = true;
      if (!batches_.empty() && AskToEndBatch()) {
        // Yes drops the whole stack, callers included; no goes on with the next line of the top
        // batch.
        batches_.clear();
        session_.echo = echo_before_batch_;
      }
    }
  }
  return 0;
}

int DosPrompt::RunOne(std::string_view line) {
  try {
    // A batch file named here is only loaded by RunLine; RunBatches below plays it before the code
    // is returned.
    RunLine(line);
  } catch (const CommandBroken&) {
    return session_.errorlevel;
  }
  RunBatches();
  return session_.errorlevel;
}

void DosPrompt::RunBatches() {
  while (!batches_.empty() && !session_.exit_requested) {
    try {
      BatchStep();
    } catch (const CommandBroken&) {
      if (AskToEndBatch()) batches_.clear();
    }
  }
}

bool DosPrompt::AskToEndBatch() {
  for (;;) {
    try {
      Say(session_, "Terminate batch job (Y/N)? ");
      std::string answer = ReadAnswer(session_);
      // An empty or other answer matches neither letter and asks again; | 0x20 takes capitals and
      // small letters alike.
      char first = answer.empty() ? '\0' : static_cast<char>(answer[0] | 0x20);
      if (first == 'y') return true;
      if (first == 'n') return false;
    } catch (const CommandBroken&) {
      // ^C at the question asks it again.
    }
  }
}

void DosPrompt::ShowPrompt() {
  if (ran_command_ && !session_.screen_cleared) Say(session_, "\r\n");
  session_.screen_cleared = false;
  Say(session_, PromptText(session_.context, environment_.Get("PROMPT").value_or(kDefaultPrompt)));
}

void DosPrompt::BatchStep() {
  std::optional<std::string> line = batches_.back().NextLine(environment_);
  // At its end the batch is popped, and the next step goes on in the batch that called it, if
  // there is one.
  if (!line) {
    batches_.pop_back();
    if (batches_.empty()) session_.echo = echo_before_batch_;
    return;
  }
  std::string_view text = *line;
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  bool silent = !text.empty() && text.front() == '@';
  if (session_.echo && !silent) {
    ran_command_ = true;
    ShowPrompt();
    SayLine(session_, text);
  }
  // The line may push or pop batches, so nothing may rely on the same batches_.back() after this;
  // `text` stays valid because it views the local copy in `line`.
  RunLine(text);
}

void DosPrompt::RunLine(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  if (!text.empty() && text.front() == '@') text.remove_prefix(1);
  CutResult cut = CutCommandLine(text);
  if (!cut.ok) return SayLine(session_, message::kSyntaxError);
  // A line of redirections alone, such as "> X", ends here before a Redirection is made.
  if (cut.line.name.empty()) return;
  Redirection redirection(session_);
  if (!redirection.Apply(cut.line.redirections)) return;
  RunCommand(cut.line);
}

void DosPrompt::RunCommand(const CommandLine& line) {
  // Cleared first, so that only what this command does can keep the line break off the next
  // prompt.
  session_.screen_cleared = false;
  if (IsDriveChange(line.name)) {
    if (line.tail.find_first_not_of(kBlanks) != std::string::npos)
      return SayLine(session_, message::kBadCommand);
    return SelectDrive(session_, static_cast<uint8_t>((line.name[0] & ~0x20) - 'A'));
  }
  if (const InternalCommandEntry* entry = FindInternalCommand(line.name)) {
    if (entry->run) return entry->run(session_, line.tail);
    // Entries without a run function are handled by the prompt itself, as with GOTO, which needs
    // batches_; a name it does not know falls through to the program search.
    if (RunOwnCommand(DosUpperCase(line.name), line.tail)) return;
  }
  RunProgram(line.name, line.tail, /*call=*/false);
}

bool DosPrompt::RunOwnCommand(const std::string& name, std::string_view tail) {
  Parameters parameters = SplitParameters(tail);
  if (name == "EXIT") {
    session_.exit_requested = true;
  } else if (name == "HELP") {
    Help();
  } else if (name == "HOST") {
    session_.host_shell();
  } else if (name == "CALL") {
    std::string_view rest = tail.substr(std::min(tail.find_first_not_of(kBlanks), tail.size()));
    size_t end = std::min(rest.find_first_of(kBlanks), rest.size());
    // "CALL SUB A B" gives the name "SUB" and the tail " A B"; it goes straight to the program
    // search, past the internal commands.
    if (!rest.empty()) RunProgram(rest.substr(0, end), rest.substr(end), /*call=*/true);
  } else if (name == "GOTO") {
    if (batches_.empty() || parameters.words.empty()) return true;
    if (!batches_.back().GoTo(parameters.words[0])) {
      SayLine(session_, "Label not found");
      batches_.pop_back();
      if (batches_.empty()) session_.echo = echo_before_batch_;
    }
  } else if (name == "SHIFT") {
    if (!batches_.empty()) batches_.back().Shift();
  } else if (name == "IF") {
    Condition condition = EvaluateCondition(session_.context, session_.errorlevel, tail);
    if (!condition.valid) SayLine(session_, message::kSyntaxError);
    else if (condition.holds) RunLine(condition.command);
  } else {
    return false;
  }
  return true;
}

void DosPrompt::RunProgram(std::string_view name, std::string_view tail, bool call) {
  std::optional<FoundProgram> found = FindProgram(session_.context, name, environment_.Get("PATH"));
  if (!found) return SayLine(session_, message::kBadCommand);
  if (found->batch) {
    // Loaded before the current batch is popped, so a failed load leaves that one in place.
    std::optional<BatchFile> batch =
        BatchFile::Load(session_.context, found->path, name, SplitParameters(tail).words);
    if (!batch) return SayLine(session_, "Batch file missing");
    // A batch file started from another without CALL takes its place.
    if (!call && !batches_.empty()) batches_.pop_back();
    if (batches_.empty()) echo_before_batch_ = session_.echo;
    batches_.push_back(std::move(*batch));
    return;
  }
  dos::Result<uint8_t> ran = dos::Exec(session_.context, found->path, tail);
  if (!ran.ok()) return SayLine(session_, ExecMessage(ran.error));
  // Stored before the throw below, so the code survives ^C; a program that could not be started
  // leaves the old one.
  session_.errorlevel = ran.value;
  // A program of a batch file that ^C ended breaks off the batch line too: the batch asks.
  if (!batches_.empty() && (dos::ReturnCode(session_.context) >> 8) == kEndedByCtrlC)
    throw CommandBroken{};
}

void DosPrompt::Help() {
  // The list is longer than the screen: it pauses so that its first lines can be read.
  PagedLines lines(session_, true);
  for (const InternalCommandEntry& entry : InternalCommands()) {
    if (entry.help.empty()) continue;
    char line[120];
    // A string_view need not end in a zero byte, so the name is copied into a string and the help
    // text is printed with its length as the precision.
    std::snprintf(line, sizeof line, "%-8s%.*s", std::string(entry.name).c_str(),
                  static_cast<int>(entry.help.size()), entry.help.data());
    lines.Line(line);
  }
  lines.Line("Programs (.COM, .EXE) and batch files (.BAT) run by name, here or along PATH.");
}

}  // namespace pc::command
