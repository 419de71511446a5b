/*
 * Reads the leading switch of a command tail: /C gives one command line, /K or /R a program to run
 * first. AfterSwitch does the matching for them and hands back a view into the caller's tail.
 * Nullopt means that the switch is absent, an empty view that nothing follows it.
 */
#include "platform/command/command_line.h"

#include "platform/knowledge/code_page_437.h"

namespace pc::command {

namespace {

constexpr std::string_view kBlanks = " \t";

// What follows the switch /`letter` at the start of the tail, without the blanks before it.
std::optional<std::string_view> AfterSwitch(std::string_view command_tail, char letter) {
  size_t start = command_tail.find_first_not_of(kBlanks);
  if (start == std::string_view::npos || command_tail.size() < start + 2) return std::nullopt;
  char given = command_tail[start + 1];
  // `letter` must be a capital, since its small form is derived from it: 'C' - 'A' + 'a' is 'c'.
  if (command_tail[start] != '/' || (given != letter && given != letter - 'A' + 'a'))
    return std::nullopt;
  std::string_view rest = command_tail.substr(start + 2);
  size_t first = rest.find_first_not_of(kBlanks);
  return first == std::string_view::npos ? std::string_view{} : rest.substr(first);
}

}  // namespace

std::optional<std::string_view> OneCommandText(std::string_view command_tail) {
  return AfterSwitch(command_tail, 'C');
}

std::optional<std::string> OneCommand(std::string_view command_tail) {
  std::optional<std::string_view> after = OneCommandText(command_tail);
  if (!after) return std::nullopt;
  std::string_view rest = *after;
  std::string command;
  for (char byte : rest) {
    // Without the cast a signed char such as 0x82 would be negative and count as ASCII.
    auto code = static_cast<uint8_t>(byte);
    if (code < 0x80) command += byte;
    else pc::AppendUtf8(command, pc::Cp437ToUnicode(code));
  }
  return command;
}

// "/R MENU.COM /X" gives the program "MENU.COM", the arguments " /X" and the flag set; a switch
// with no program after it is no request.
std::optional<ProgramRequest> ProgramToRun(std::string_view command_tail) {
  ProgramRequest request;
  std::optional<std::string_view> after = AfterSwitch(command_tail, 'K');
  if (!after) {
    after = AfterSwitch(command_tail, 'R');
    request.shell_only_if_resident = true;
  }
  if (!after || after->empty()) return std::nullopt;
  size_t end = after->find_first_of(kBlanks);
  request.program = std::string(after->substr(0, end));
  if (end != std::string_view::npos) request.arguments = std::string(after->substr(end));
  return request;
}

std::vector<std::string> ShellArguments(const std::string& shell,
                                        const std::optional<std::string>& command) {
  if (!command) return {shell};
  // The command stays one argument, so the shell itself splits it.
  return {shell, "-c", *command};
}

}  // namespace pc::command
