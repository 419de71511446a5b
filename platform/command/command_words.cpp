#include "platform/command/command_words.h"

#include <algorithm>

#include "platform/knowledge/code_page_437_capitals.h"

namespace pc::command {

namespace {

constexpr std::string_view kSeparators = " \t,;=";
// Where a command's name ends although no separator follows: "CD\", "CD..", "DIR/W", "ECHO.".
constexpr std::string_view kNameEnds = " \t,;=/+<>|";
// Internal commands that DOS lets a '.' or '\' follow at once.
constexpr std::string_view kJoinedNames[] = {"CD", "CHDIR", "DIR",  "ECHO", "MD",   "MKDIR",
                                             "RD", "RMDIR", "TYPE", "DEL",  "ERASE"};

bool IsSeparator(char c) { return kSeparators.find(c) != std::string_view::npos; }

// The file name after a redirection sign that starts at `at`; `at` ends after it.
std::string RedirectionTarget(std::string_view text, size_t& at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  size_t start = at;
  while (at < text.size() && std::string_view(" \t<>|").find(text[at]) == std::string_view::npos)
    ++at;
  return std::string(text.substr(start, at - start));
}

}  // namespace

std::string DosUpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(pc::Cp437Capital(static_cast<uint8_t>(c)));
  return upper;
}

bool SameName(std::string_view a, std::string_view b) { return DosUpperCase(a) == DosUpperCase(b); }

CutResult CutCommandLine(std::string_view text) {
  CutResult result;
  // Redirections may stand anywhere; quoted text keeps its signs.
  std::string rest;
  bool quoted = false;
  for (size_t at = 0; at < text.size();) {
    char c = text[at];
    if (c == '"') quoted = !quoted;
    if (quoted || (c != '<' && c != '>')) {
      rest.push_back(c);
      ++at;
      continue;
    }
    bool append = c == '>' && at + 1 < text.size() && text[at + 1] == '>';
    at += append ? 2 : 1;
    std::string target = RedirectionTarget(text, at);
    if (target.empty()) result.ok = false;
    if (c == '<') {
      result.line.redirections.input = target;
    } else {
      result.line.redirections.output = target;
      result.line.redirections.append = append;
    }
  }
  std::string_view line = rest;
  size_t start = line.find_first_not_of(kSeparators);
  if (start == std::string_view::npos) return result;
  line.remove_prefix(start);
  size_t end = std::min(line.find_first_of(kNameEnds, 1), line.size());
  std::string name(line.substr(0, end));
  for (std::string_view joined : kJoinedNames) {
    std::string upper = DosUpperCase(name);
    if (upper.size() > joined.size() && upper.compare(0, joined.size(), joined) == 0 &&
        (upper[joined.size()] == '.' || upper[joined.size()] == '\\')) {
      end = joined.size();
      name = name.substr(0, end);
      break;
    }
  }
  result.line.name = name;
  result.line.tail = std::string(line.substr(end));
  // "SAYS hello > OUT.TXT" gives the program " hello", without the blank before the sign.
  if (rest.size() != text.size()) {
    while (!result.line.tail.empty() &&
           (result.line.tail.back() == ' ' || result.line.tail.back() == '\t')) {
      result.line.tail.pop_back();
    }
  }
  return result;
}

bool Parameters::Has(std::string_view letter) const {
  return std::find(switches.begin(), switches.end(), DosUpperCase(letter)) != switches.end();
}

Parameters SplitParameters(std::string_view tail) {
  Parameters parameters;
  size_t at = 0;
  while (at < tail.size()) {
    if (IsSeparator(tail[at])) {
      ++at;
      continue;
    }
    size_t end = at + 1;
    while (end < tail.size() && !IsSeparator(tail[end]) && tail[end] != '/') ++end;
    std::string_view word = tail.substr(at, end - at);
    if (word.front() == '/') parameters.switches.push_back(DosUpperCase(word.substr(1)));
    else parameters.words.emplace_back(word);
    at = end;
  }
  return parameters;
}

std::string_view TrimmedTail(std::string_view tail) {
  if (!tail.empty() && (IsSeparator(tail.front()) || tail.front() == '.' || tail.front() == '\\')) {
    // "ECHO." prints an empty line; "CD\" and "CD.." keep their sign as part of the path.
    if (tail.front() == '\\' || tail.substr(0, 2) == "..") return tail;
    tail.remove_prefix(1);
  }
  return tail;
}

}  // namespace pc::command
