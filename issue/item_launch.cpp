/*
 * Turns a menu item into the program path, command tail and title it is started with, and takes
 * DOS paths apart for callers that look for a program. It works on text alone: nothing here checks
 * that a file exists.
 */
#include "issue/item_launch.h"

namespace issue {

namespace {

std::string InFolder(std::string_view name, std::string_view folder) {
  // A name with a drive or a backslash already says where it is and stays as written.
  if (name.find_first_of(":\\") != std::string_view::npos) return std::string(name);
  return std::string(folder) + std::string(name);
}

std::string Tail(std::string_view arguments) {
  // However many blanks come first, the tail starts with exactly one; blanks alone give an empty
  // tail.
  size_t first = arguments.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return " " + std::string(arguments.substr(first));
}

}  // namespace

Launch LaunchFor(const MenuItem& item, std::string_view folder) {
  const std::string viewer = InFolder(kViewerFile, folder);
  switch (item.kind) {
    case ItemKind::kArticle: return {viewer, Tail(item.command), item.title};
    case ItemKind::kNotice:
      // The viewer finds the section by the item title, in NOTICE.TXT named exactly so.
      return {viewer, " " + std::string(kNoticeboardFile), item.command};
    case ItemKind::kInstall:
      return {InFolder(kInstallerFile, folder), Tail(item.command), item.title};
    case ItemKind::kProgram: break;
  }
  std::string_view command = item.command;
  // With folder "A:\", "PAD.EXE  /S" gives the program "A:\PAD.EXE" and the tail " /S".
  size_t end = command.find_first_of(" \t");
  std::string_view program = command.substr(0, end);
  return {InFolder(program, folder), end == std::string_view::npos ? "" : Tail(command.substr(end)),
          item.title, true};
}

std::optional<std::string> OnOtherFloppy(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') return std::nullopt;
  // Clearing bit 0x20 makes a small letter a capital: 'b' (0x62) becomes 'B' (0x42).
  char drive = static_cast<char>(path[0] & ~0x20);
  if (drive != 'A' && drive != 'B') return std::nullopt;
  std::string other(path);
  other[0] = drive == 'A' ? 'B' : 'A';
  return other;
}

std::string_view FileNameOf(std::string_view path) {
  // For a bare name find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
  // returned.
  return path.substr(path.find_last_of(":\\") + 1);
}

std::string FolderOf(std::string_view program_path) {
  size_t last = program_path.find_last_of(":\\");
  return last == std::string_view::npos ? std::string()
                                        : std::string(program_path.substr(0, last + 1));
}

}  // namespace issue
