#include "platform/command/command_line.h"

#include "platform/frontend/terminal/cp437.h"

namespace pc::command {

std::optional<std::string> OneCommand(std::string_view command_tail) {
  size_t start = command_tail.find_first_not_of(" \t");
  if (start == std::string_view::npos || command_tail.size() < start + 2) return std::nullopt;
  if (command_tail[start] != '/' || (command_tail[start + 1] != 'C' && command_tail[start + 1] != 'c')) {
    return std::nullopt;
  }
  std::string_view rest = command_tail.substr(start + 2);
  size_t first = rest.find_first_not_of(" \t");
  rest = first == std::string_view::npos ? std::string_view{} : rest.substr(first);
  std::string command;
  for (char byte : rest) {
    auto code = static_cast<uint8_t>(byte);
    if (code < 0x80) command += byte;
    else terminal::AppendUtf8(command, terminal::Cp437ToUnicode(code));
  }
  return command;
}

std::vector<std::string> ShellArguments(const std::string& shell, const std::optional<std::string>& command) {
  if (!command) return {shell};
  return {shell, "-c", *command};
}

}  // namespace pc::command
