/*
 * Builds and normalises the DOS paths the installer reads from and writes to, as plain string work
 * without touching a disk. CapitalOf is the one case rule, shared by UpperCasePath and
 * AbsolutePath.
 */
#include "installer/path_text.h"

#include <vector>

#include "platform/knowledge/code_page_437_capitals.h"

namespace installer {

namespace {
uint8_t CapitalOf(uint8_t c) { return pc::Cp437Capital(c); }
}  // namespace

SourceDrives TwoDrivesFrom(std::string_view program_path) {
  SourceDrives drives;
  drives.two_drives = true;
  drives.start_drive = std::string(program_path.substr(0, 2));
  const char letter = program_path.empty() ? '\0' : program_path[0];
  if (letter == 'A' || letter == 'a') drives.other_drive = "B:";
  if (letter == 'B' || letter == 'b') drives.other_drive = "A:";
  return drives;
}

std::string DefaultDestination(unsigned issue_number) {
  return "C:\\LMN" + std::to_string(issue_number);
}

std::string UpperCasePath(std::string_view path) {
  std::string upper(path);
  for (char& c : upper) c = static_cast<char>(CapitalOf(static_cast<uint8_t>(c)));
  return upper;
}

std::string WithoutFinalBackslash(std::string_view path) {
  // A root such as "C:\" becomes "C:", to which DestinationName can add its own backslash.
  if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return std::string(path);
}

std::string SourceName(const SourceDrives& drives, uint8_t disk, std::string_view file_name) {
  if (!drives.two_drives) return std::string(file_name);
  // Any disk number other than 1 is read from the other drive.
  return (disk == 1 ? drives.start_drive : drives.other_drive) + "\\" + std::string(file_name);
}

std::string DestinationName(std::string_view directory, std::string_view file_name) {
  return std::string(directory) + "\\" + std::string(file_name);
}

std::string AbsolutePath(std::string_view path, char current_drive,
                         const std::function<std::string(char drive)>& current_directory) {
  char drive = current_drive;
  if (path.size() >= 2 && path[1] == ':') {
    drive = path[0];
    path.remove_prefix(2);
  }
  drive = static_cast<char>(CapitalOf(static_cast<uint8_t>(drive)));
  // A relative path is put behind the drive's current directory: "..\NOTES" with "LMN" current
  // becomes "LMN\..\NOTES", which the loop below reduces to NOTES.
  std::string joined = path.empty() || path[0] != '\\'
                           ? current_directory(drive) + "\\" + std::string(path)
                           : std::string(path);
  std::vector<std::string> parts;
  size_t from = 0;
  // The end position itself is allowed, giving one last empty part; empty parts are dropped below,
  // so leading, doubled and final backslashes leave no trace.
  while (from <= joined.size()) {
    size_t end = joined.find('\\', from);
    if (end == std::string::npos) end = joined.size();
    std::string part = UpperCasePath(joined.substr(from, end - from));
    if (part == "..") {
      // At the root there is nothing to take away, so a further ".." stays at the root.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    from = end + 1;
  }
  std::string absolute(1, drive);
  absolute += ':';
  // Each part brings its own backslash, so the root comes out as "C:" without one.
  for (const std::string& part : parts) absolute += "\\" + part;
  return absolute;
}

uint8_t DriveNumberOf(std::string_view path) {
  if (path.empty()) return 0xFF;
  // The letter must already be a capital: "C" gives 3, but "c" gives 35.
  return static_cast<uint8_t>(path[0] - 'A' + 1);
}

}  // namespace installer
