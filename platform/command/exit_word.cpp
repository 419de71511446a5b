/*
 * Rebuilds the typed line key by key and judges it at Enter, which also starts the next line
 * afresh.
 */
#include "platform/command/exit_word.h"

#include <cctype>

namespace pc::command {
namespace {
constexpr uint8_t kEnter = 0x0D;
constexpr uint8_t kBackspace = 0x08;

// The word exit in a case the shell does not take as its own command.
bool IsDosExit(const std::string& line) {
  size_t begin = line.find_first_not_of(' ');
  if (begin == std::string::npos) return false;
  // Spaces around the word don't count: "  Exit " matches, "exit" and "EXIT now" do not.
  std::string word = line.substr(begin, line.find_last_not_of(' ') + 1 - begin);
  std::string lower;
  for (char c : word)
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower == "exit" && word != "exit";
}
}  // namespace

bool ExitWordWatch::Typed(const TypedKey& key) {
  if (key.character == kEnter) {
    bool exit = known_ && IsDosExit(line_);
    line_.clear();
    known_ = true;
    return exit;
  }
  if (key.character == kBackspace) {
    if (!line_.empty()) line_.pop_back();
  } else if (key.character >= 0x20 && key.character < 0x7F) {
    line_.push_back(static_cast<char>(key.character));
  } else {
    // Stays false until Enter, since later characters can't restore what an editing key changed.
    known_ = false;
  }
  return false;
}

}  // namespace pc::command
