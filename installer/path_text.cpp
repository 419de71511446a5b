#include "installer/path_text.h"

#include <vector>

namespace installer {

namespace {
uint8_t CapitalOf(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  switch (c) {
    case 0x81: return 0x9A;  // u diaeresis
    case 0x82: return 0x90;  // e acute
    case 0x84: return 0x8E;  // a diaeresis
    case 0x86: return 0x8F;  // a ring
    case 0x87: return 0x80;  // c cedilla
    case 0x91: return 0x92;  // ae
    case 0x94: return 0x99;  // o diaeresis
    case 0xA4: return 0xA5;  // n tilde
    case 0x83: case 0x85: case 0xA0: return 'A';
    case 0x88: case 0x89: case 0x8A: return 'E';
    case 0x8B: case 0x8C: case 0x8D: case 0xA1: return 'I';
    case 0x93: case 0x95: case 0xA2: return 'O';
    case 0x96: case 0x97: case 0xA3: return 'U';
    case 0x98: return 'Y';
    default: return c;
  }
}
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

std::string DefaultDestination(unsigned issue_number) { return "C:\\LMN" + std::to_string(issue_number); }

std::string UpperCasePath(std::string_view path) {
  std::string upper(path);
  for (char& c : upper) c = static_cast<char>(CapitalOf(static_cast<uint8_t>(c)));
  return upper;
}

std::string WithoutFinalBackslash(std::string_view path) {
  if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return std::string(path);
}

std::string SourceName(const SourceDrives& drives, uint8_t disk, std::string_view file_name) {
  if (!drives.two_drives) return std::string(file_name);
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
  std::string joined = path.empty() || path[0] != '\\' ? current_directory(drive) + "\\" + std::string(path)
                                                        : std::string(path);
  std::vector<std::string> parts;
  size_t from = 0;
  while (from <= joined.size()) {
    size_t end = joined.find('\\', from);
    if (end == std::string::npos) end = joined.size();
    std::string part = UpperCasePath(joined.substr(from, end - from));
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    from = end + 1;
  }
  std::string absolute(1, drive);
  absolute += ':';
  for (const std::string& part : parts) absolute += "\\" + part;
  return absolute;
}

uint8_t DriveNumberOf(std::string_view path) {
  if (path.empty()) return 0xFF;
  return static_cast<uint8_t>(path[0] - 'A' + 1);
}

}  // namespace installer
