/*
 * Turns a typed name into the path of a program by asking DOS about one folder and name pair after
 * another until a plain file turns up. FindProgram settles the candidate names first, then tries
 * them in each folder that Folders lists. The folder loop is the outer one, so a .BAT in an
 * earlier folder beats a .COM in a later one.
 */
#include "platform/command/program_search.h"

#include <vector>

#include "platform/command/command_words.h"
#include "platform/command/dos_path_text.h"
#include "platform/dos/dos_calls.h"

namespace pc::command {

namespace {

constexpr std::string_view kRunnable[] = {".COM", ".EXE", ".BAT"};

bool IsFile(dos::ProcessContext& context, const std::string& path) {
  dos::Result<uint8_t> attributes = dos::GetAttributes(context, path);
  return attributes.ok() &&
         !(attributes.value & (dos::attribute::kDirectory | dos::attribute::kVolume));
}

std::vector<std::string> Folders(std::string_view name,
                                 const std::optional<std::string>& path_variable) {
  // The empty entry leaves the name as typed, so DOS looks it up from the current directory or at
  // the place the name itself gives.
  std::vector<std::string> folders = {""};
  if (name.find_first_of(":\\") != std::string_view::npos || !path_variable) return folders;
  std::string_view rest = *path_variable;
  while (!rest.empty()) {
    // "C:\DOS;;D:" yields "C:\DOS\" and "D:". The bare drive gets no backslash, which would mean
    // its root instead of its current directory.
    size_t end = std::min(rest.find(';'), rest.size());
    std::string folder(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (folder.empty()) continue;
    if (folder.back() != '\\' && folder.back() != ':') folder.push_back('\\');
    folders.push_back(folder);
  }
  return folders;
}

}  // namespace

std::optional<FoundProgram> FindProgram(dos::ProcessContext& context, std::string_view name,
                                        const std::optional<std::string>& path_variable) {
  if (name.empty() || HasWildcards(name)) return std::nullopt;
  std::string upper = DosUpperCase(name);
  // Only the last part is searched for a dot, so the dots of "..\GO" are not taken for an
  // extension.
  std::string last = SplitPath(upper).name;
  std::vector<std::string> names;
  if (size_t dot = last.find('.'); dot != std::string::npos) {
    std::string extension = last.substr(dot);
    bool runnable = false;
    for (std::string_view kind : kRunnable) runnable = runnable || extension == kind;
    if (!runnable) return std::nullopt;
    names.push_back(upper);
  } else {
    for (std::string_view kind : kRunnable) names.push_back(upper + std::string(kind));
  }
  for (const std::string& folder : Folders(upper, path_variable)) {
    for (const std::string& candidate : names) {
      std::string path = folder + candidate;
      if (IsFile(context, path))
        return FoundProgram{path, path.size() >= 4 && path.substr(path.size() - 4) == ".BAT"};
    }
  }
  return std::nullopt;
}

}  // namespace pc::command
