#pragma once
// How the DOS prompt cuts a command line: the redirections out of it, the command's name, its
// parameters and switches. DOS's separators are blanks, tabs, commas, semicolons and '='; a
// switch starts with '/' and may follow a word without a blank ("DIR/W", "*.*/P").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc::command {

// Upper case as DOS makes it: a-z and the accented small letters of code page 437.
std::string DosUpperCase(std::string_view text);
bool SameName(std::string_view a, std::string_view b);  // the same name in either case

struct Redirections {
  std::optional<std::string> input;   // < file
  std::optional<std::string> output;  // > file or >> file
  bool append = false;                // >>
};

struct CommandLine {
  std::string name;  // the command or program as typed ("DIR", "A:", "\LMN12\MENU")
  std::string tail;  // everything after the name, as typed (the program's command tail)
  Redirections redirections;
};

// Cuts a line; false in `ok` when a redirection names no file (DOS: "Syntax error").
struct CutResult {
  CommandLine line;
  bool ok = true;
};
CutResult CutCommandLine(std::string_view text);

// The parameters of a command's tail: words, with switches ("/W") apart from them.
struct Parameters {
  std::vector<std::string> words;
  std::vector<std::string> switches;  // upper case, without the '/': "W", "P"
  bool Has(std::string_view letter) const;
};
Parameters SplitParameters(std::string_view tail);

// The tail without the blank (or separator) that DOS puts before it.
std::string_view TrimmedTail(std::string_view tail);

}  // namespace pc::command
