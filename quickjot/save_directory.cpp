/*
 * Works out the install options from the command line and the current drive and directory. The
 * path starts as the current directory, the last word without a leading slash replaces it, and
 * only then are the closing backslash, the directory and the drive filled in where they are
 * lacking.
 */
#include "quickjot/save_directory.h"

namespace quickjot {

namespace {
constexpr size_t kArgumentLimit = 75;
constexpr size_t kRelativeLimit = 76;

bool IsLetter(char c, char upper) { return c == upper || c == upper + ('a' - 'A'); }
}  // namespace

InstallOptions ChooseSaveDirectory(char drive, std::string_view current_directory,
                                   const std::vector<std::string>& arguments) {
  InstallOptions options;
  options.saveDirectory = std::string{drive, ':', '\\'} + std::string(current_directory);
  for (const std::string& argument : arguments) {
    if (argument.empty()) continue;
    if (argument[0] != '/') {
      options.saveDirectory = argument.substr(0, kArgumentLimit);
    } else if (argument.size() >= 2 &&
               (IsLetter(argument[1], 'M') || (IsLetter(argument[1], 'C') && argument.size() >= 3 &&
                                               IsLetter(argument[2], 'M')))) {
      options.monochrome = true;
    }
  }
  std::string& directory = options.saveDirectory;
  // The path is never empty here, since empty words are skipped, so back() and directory[0] are
  // valid.
  if (directory.back() != '\\') directory += '\\';
  if (directory.size() < 2 || directory[1] != ':') {
    if (directory[0] != '\\' && directory.size() + current_directory.size() < kRelativeLimit) {
      std::string lead = current_directory.empty() ? std::string("\\")
                                                   : "\\" + std::string(current_directory) + "\\";
      directory = lead + directory;
    }
    directory = std::string{drive, ':'} + directory;
  }
  // An argument's path is at most 79 characters by now, so only a long current directory can be
  // cut.
  if (directory.size() > kSaveDirectoryLimit) directory.resize(kSaveDirectoryLimit);
  return options;
}

std::vector<std::string> SplitArguments(std::string_view tail) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < tail.size()) {
    while (at < tail.size() && (tail[at] == ' ' || tail[at] == '\t')) ++at;
    size_t start = at;
    while (at < tail.size() && tail[at] != ' ' && tail[at] != '\t') ++at;
    if (at > start) words.emplace_back(tail.substr(start, at - start));
  }
  return words;
}

}  // namespace quickjot
