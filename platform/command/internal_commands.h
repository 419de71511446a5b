#pragma once
// The DOS prompt's internal commands: the ones that work on files, directories and settings,
// each given its command tail. The commands that steer the interpreter itself (EXIT, HOST, HELP,
// and the batch file commands CALL, GOTO, IF, SHIFT) are the prompt's own (dos_prompt).

#include <span>
#include <string_view>

#include "platform/command/command_words.h"
#include "platform/command/prompt_session.h"

namespace pc::command {

using InternalCommand = void (*)(PromptSession& session, std::string_view tail);

struct InternalCommandEntry {
  std::string_view name;
  InternalCommand run;  // null: the prompt's own command
  std::string_view help;
};

// Every internal command, in alphabetical order, for HELP.
std::span<const InternalCommandEntry> InternalCommands();
const InternalCommandEntry* FindInternalCommand(std::string_view name);

// True when the tail has `least` to `most` words; otherwise DOS's message is said ("Required
// parameter missing", "Too many parameters").
bool WordCountFits(PromptSession& session, const Parameters& parameters, size_t least, size_t most);

// dir_command.cpp
void Dir(PromptSession& session, std::string_view tail);
// file_commands.cpp
void Copy(PromptSession& session, std::string_view tail);
void Delete(PromptSession& session, std::string_view tail);
void Rename(PromptSession& session, std::string_view tail);
void Type(PromptSession& session, std::string_view tail);
// directory_commands.cpp
void ChangeDirectory(PromptSession& session, std::string_view tail);
void MakeDirectory(PromptSession& session, std::string_view tail);
void RemoveDirectory(PromptSession& session, std::string_view tail);
void Volume(PromptSession& session, std::string_view tail);
// Makes `drive` (A: = 0) current: "Invalid drive specification" when DOS has no such drive.
void SelectDrive(PromptSession& session, uint8_t drive);
// setting_commands.cpp
void Set(PromptSession& session, std::string_view tail);
void Path(PromptSession& session, std::string_view tail);
void Prompt(PromptSession& session, std::string_view tail);
void Echo(PromptSession& session, std::string_view tail);
void ClearScreen(PromptSession& session, std::string_view tail);
void Version(PromptSession& session, std::string_view tail);
void DateCommand(PromptSession& session, std::string_view tail);
void TimeCommand(PromptSession& session, std::string_view tail);
void Pause(PromptSession& session, std::string_view tail);
void Remark(PromptSession& session, std::string_view tail);

// The messages that several commands print, as DOS printed them.
namespace message {
inline constexpr char kFileNotFound[] = "File not found";
inline constexpr char kInvalidDrive[] = "Invalid drive specification";
inline constexpr char kInvalidDirectory[] = "Invalid directory";
inline constexpr char kParameterMissing[] = "Required parameter missing";
inline constexpr char kTooManyParameters[] = "Too many parameters";
inline constexpr char kAccessDenied[] = "Access denied";
inline constexpr char kSyntaxError[] = "Syntax error";
inline constexpr char kBadCommand[] = "Bad command or file name";
inline constexpr char kPressAnyKey[] = "Press any key to continue . . .";
}  // namespace message

}  // namespace pc::command
