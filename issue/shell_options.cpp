/*
 * Reads the shell's command tail and builds the switches for one. ParseShellOptions takes switches
 * from the left until a word does not start with a slash; that word is the program and the rest is
 * its own tail. The first bad switch ends the parse with an error, the options read so far staying
 * in the result.
 */
#include "issue/shell_options.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace issue {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A number 0-255, as the shared block holds it.
std::optional<uint8_t> ByteValue(std::string_view text) {
  unsigned value = 0;
  // from_chars takes neither blanks nor a sign and fails on empty text. The end check refuses
  // "12x", the range check "300".
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > 255) return std::nullopt;
  return static_cast<uint8_t>(value);
}

}  // namespace

ShellOptionsResult ParseShellOptions(std::string_view tail) {
  ShellOptionsResult result;
  ShellOptions& options = result.options;
  size_t at = 0;
  for (;;) {
    while (at < tail.size() && IsBlank(tail[at])) ++at;
    if (at == tail.size()) return result;
    if (tail[at] != '/') break;
    // One switch: its letter, an optional colon, then the value up to a blank (or the closing
    // quote).
    size_t start = at;
    // Clearing bit 0x20 makes the letter upper case ('i' 0x69 becomes 'I' 0x49). A slash at the
    // very end gives '\0', reported as an unknown switch.
    char letter = at + 1 < tail.size() ? static_cast<char>(tail[at + 1] & ~0x20) : '\0';
    // Kept within the tail, as substr throws when it starts past the end.
    at = std::min(at + 2, tail.size());
    if (at < tail.size() && tail[at] == ':') ++at;
    std::string value;
    if (at < tail.size() && tail[at] == '"') {
      // Quotes let a value hold blanks, as in /T:"Two words"; the quotes themselves are left out
      // of it.
      size_t close = tail.find('"', at + 1);
      if (close == std::string_view::npos) {
        result.error = "missing closing quote in " + std::string(tail.substr(start));
        return result;
      }
      value = tail.substr(at + 1, close - at - 1);
      at = close + 1;
    } else {
      size_t end = at;
      while (end < tail.size() && !IsBlank(tail[end])) ++end;
      value = tail.substr(at, end - at);
      at = end;
    }
    std::string word(tail.substr(start, at - start));
    // Any text will do as a title, even none, so this comes before the number check.
    if (letter == 'T') {
      options.item_title = value;
      continue;
    }
    if (letter != 'I' && letter != 'D' && letter != 'S') {
      result.error = "unknown switch " + word;
      return result;
    }
    std::optional<uint8_t> number = ByteValue(value);
    if (!number) {
      result.error = "bad value in " + word;
      return result;
    }
    // The issue number is kept in two places that must agree. When a switch is repeated, the last
    // one wins.
    if (letter == 'I') options.issue_number = options.settings.issue_number = *number;
    if (letter == 'D') options.settings.drive_mode = *number;
    if (letter == 'S') options.settings.disk_swap = *number;
  }
  size_t end = at;
  while (end < tail.size() && !IsBlank(tail[end])) ++end;
  options.program = tail.substr(at, end - at);
  while (end < tail.size() && IsBlank(tail[end])) ++end;
  // However many blanks follow the program, its tail starts with exactly one; with nothing after
  // them it is not set.
  if (end < tail.size()) options.program_tail = " " + std::string(tail.substr(end));
  return result;
}

// Starts with a blank so it can follow other text. Issue 7 gives " /I:7 /D:2" with two drives and
// " /I:7 /S:1" with any other count; ParseShellOptions accepts issue numbers only up to 255.
std::string ShellSwitches(int issue_number, int floppy_drives) {
  return " /I:" + std::to_string(issue_number) + (floppy_drives == 2 ? " /D:2" : " /S:1");
}

}  // namespace issue
