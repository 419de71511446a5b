/*
 * Works on DOS paths as text. FullPath builds an absolute path by asking DOS for the current drive
 * and directory and resolving the parts in turn. The wildcard functions lay a name or pattern out
 * as 11 characters, 8 for the name and 3 for the extension, so that they can compare or merge them
 * position by position.
 */
#include "platform/command/dos_path_text.h"

#include <vector>

#include "platform/command/command_words.h"
#include "platform/dos/dos_calls.h"

namespace pc::command {

namespace {

// "NAME.EXT" as its two 8.3 parts, each padded with blanks, for the wildcard rules.
std::string Padded(std::string_view name) {
  size_t dot = name.find('.');
  std::string base(name.substr(0, dot));
  std::string extension(dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1));
  base.resize(8, ' ');
  extension.resize(3, ' ');
  return base.substr(0, 8) + extension.substr(0, 3);
}

// A pattern part with '*' spread to '?' up to its end.
std::string PaddedPattern(std::string_view pattern) {
  size_t dot = pattern.find('.');
  auto spread = [](std::string part, size_t size) {
    size_t star = part.find('*');
    if (star != std::string::npos)
      part = part.substr(0, star) + std::string(size - std::min(size, star), '?');
    part.resize(size, ' ');
    return part.substr(0, size);
  };
  std::string extension(dot == std::string_view::npos ? std::string_view()
                                                      : pattern.substr(dot + 1));
  return spread(std::string(pattern.substr(0, dot)), 8) + spread(extension, 3);
}

std::string Unpadded(const std::string& padded) {
  auto trim = [](std::string part) {
    while (!part.empty() && part.back() == ' ') part.pop_back();
    return part;
  };
  std::string base = trim(padded.substr(0, 8));
  std::string extension = trim(padded.substr(8, 3));
  return extension.empty() ? base : base + "." + extension;
}

}  // namespace

std::string FullPath(dos::ProcessContext& context, std::string_view path) {
  std::string upper = DosUpperCase(path);
  std::string_view rest = upper;
  char drive = static_cast<char>('A' + dos::CurrentDrive(context));
  if (rest.size() >= 2 && rest[1] == ':') {
    drive = rest[0];
    rest.remove_prefix(2);
  }
  std::vector<std::string> parts;
  auto add = [&parts](std::string_view text) {
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = std::min(text.find('\\', start), text.size());
      std::string_view part = text.substr(start, end - start);
      // An empty part, from a doubled or closing backslash, adds nothing, and ".." at the root is
      // ignored.
      if (part == "..") {
        if (!parts.empty()) parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.emplace_back(part);
      }
      start = end + 1;
    }
  };
  // With C:\LMN12 current, "..\GAMES" adds LMN12, drops it again and adds GAMES: "C:\GAMES". If
  // DOS gives no directory, the path counts from the root.
  if (rest.empty() || rest.front() != '\\') {
    dos::Result<std::string> current =
        dos::CurrentDirectory(context, static_cast<uint8_t>(drive - 'A' + 1));
    if (current.ok()) add(current.value);
  }
  add(rest);
  std::string full = std::string(1, drive) + ":\\";
  for (size_t i = 0; i < parts.size(); ++i) full += (i ? "\\" : "") + parts[i];
  return full;
}

PathParts SplitPath(std::string_view path) {
  size_t last = path.find_last_of(":\\");
  if (last == std::string_view::npos) return {"", std::string(path)};
  return {std::string(path.substr(0, last + 1)), std::string(path.substr(last + 1))};
}

std::string ApplyWildcards(std::string_view pattern, std::string_view name) {
  std::string wanted = PaddedPattern(DosUpperCase(pattern));
  std::string given = Padded(DosUpperCase(name));
  for (size_t i = 0; i < wanted.size(); ++i) {
    if (wanted[i] == '?') wanted[i] = given[i];
  }
  return Unpadded(wanted);
}

bool HasWildcards(std::string_view path) {
  return path.find_first_of("*?") != std::string_view::npos;
}

bool MatchesEveryName(std::string_view pattern) {
  // Takes a bare name pattern: "*" alone leaves the extension blank and so gives false.
  return PaddedPattern(pattern) == std::string(11, '?');
}

}  // namespace pc::command
