/*
 * Converts notes, settings and note file names to text and back, working on bytes in memory only.
 * A note is read as a stream: Take gathers characters in a line buffer that survives between
 * calls, EndLine moves each finished line into the note and counts it, and Finish handles a last
 * unended line. ParseNote runs that sequence in one go, while FirstLineOf uses a separate splitter
 * over views. Unusable settings fall back to defaults or limits, and an unusable file name gives
 * no value.
 */
#include "quickjot/note_format.h"

#include <algorithm>
#include <cctype>

namespace quickjot {

namespace {
constexpr char kCtrlZ = 0x1A;

// Splits a text-mode stream into lines: CR LF and LF end a line, Ctrl-Z ends the stream.
class TextLines {
 public:
  // Without a Ctrl-Z, find returns npos and substr keeps all the bytes.
  explicit TextLines(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find(kCtrlZ))) {}

  bool Next(std::string_view& line) {
    if (at_ >= bytes_.size()) return false;
    size_t end = bytes_.find('\n', at_);
    if (end == std::string_view::npos) end = bytes_.size();
    line = bytes_.substr(at_, end - at_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // After a last line without LF this lands beyond the size, and after a final LF exactly on it,
    // so neither case yields an extra empty line.
    at_ = end + 1;
    return true;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

bool IsNameCharacter(unsigned char c) {
  if (std::isalnum(c) || c >= 0x80) return true;
  return std::string_view("$%'-_@~`!(){}^#&").find(static_cast<char>(c)) != std::string_view::npos;
}
}  // namespace

std::string FormatNote(const NoteBuffer& note) {
  std::string bytes;
  bytes += TextOf(note.description);
  bytes += "\r\n";
  for (const NoteLine& line : note.lines) {
    bytes += TextOf(line);
    bytes += "\r\n";
  }
  return bytes;
}

bool NoteReader::Take(std::string_view bytes) {
  // One character more than a line keeps, so that a CR ending a full line can still be told apart.
  constexpr size_t kKept = std::max(kTextWidth, kStoredDescriptionWidth) + 1;
  for (char c : bytes) {
    if (ended_) break;
    if (c == kCtrlZ) {
      Finish();
      break;
    }
    if (c == '\n') {
      EndLine();
      continue;
    }
    line_started_ = true;
    // Characters beyond the limit are dropped, but the scan still runs to the LF, so the rest of
    // an overlong line does not spill into the next one.
    if (line_.size() < kKept) line_ += c;
  }
  return !ended_;
}

// A second call, or a call after Ctrl-Z or the last line, changes nothing because ended_ is
// already set.
void NoteReader::Finish() {
  if (line_started_ && !ended_) EndLine();
  ended_ = true;
}

void NoteReader::EndLine() {
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  if (lines_done_ == 0) {
    SetText(note_.description, line_, kStoredDescriptionWidth);
  } else {
    SetText(note_.lines[lines_done_ - 1], line_, kTextWidth);
  }
  line_.clear();
  line_started_ = false;
  if (++lines_done_ == kNoteLines + 1) ended_ = true;
}

void ParseNote(std::string_view bytes, NoteBuffer& note) {
  NoteReader reader(note);
  reader.Take(bytes);
  reader.Finish();
}

std::string FirstLineOf(std::string_view bytes) {
  TextLines lines(bytes);
  std::string_view line;
  if (!lines.Next(line)) return {};
  return std::string(line.substr(0, kDescriptionWidth));
}

std::string FormatSettings(const NoteSettings& settings) {
  return std::string(TextOf(settings.prefix)) + " " + std::to_string(settings.lastNumber);
}

bool IsValidPrefix(std::string_view prefix) {
  if (prefix.empty() || prefix.size() > NoteSettings::kPrefixBytes - 1) return false;
  for (char c : prefix) {
    if (!IsNameCharacter(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

NoteSettings ParseSettings(std::string_view bytes) {
  NoteSettings settings;
  size_t at = 0;
  auto skip_blanks = [&] {
    while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
  };
  skip_blanks();
  size_t word_start = at;
  while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
  std::string_view word = bytes.substr(word_start, at - word_start);
  // A rejected word leaves the default prefix in place, and the number after it is still read:
  // "..\X 12" gives QJ and 12.
  if (IsValidPrefix(word)) SetText(settings.prefix, word);

  // The number as "%i" reads it: a sign, then decimal, 0 octal or 0x hexadecimal.
  skip_blanks();
  bool negative = false;
  if (at < bytes.size() && (bytes[at] == '-' || bytes[at] == '+')) negative = bytes[at++] == '-';
  // The leading 0 stays in the input as a harmless octal digit, whereas 0x is skipped: "12" gives
  // 12, "010" gives 8 and "0x1F" gives 31.
  int base = 10;
  if (at < bytes.size() && bytes[at] == '0') {
    base = 8;
    if (at + 1 < bytes.size() && (bytes[at + 1] == 'x' || bytes[at + 1] == 'X')) {
      base = 16;
      at += 2;
    }
  }
  long value = 0;
  for (; at < bytes.size(); ++at) {
    int digit = std::isdigit(static_cast<unsigned char>(bytes[at])) ? bytes[at] - '0'
                : std::isxdigit(static_cast<unsigned char>(bytes[at]))
                    ? std::tolower(static_cast<unsigned char>(bytes[at])) - 'a' + 10
                    : 99;
    if (digit >= base) break;
    // Capping at 32768 on every step keeps value * base + digit within a 32-bit long, at most
    // 32768 * 16 + 15, however many digits follow.
    value = std::min<long>(value * base + digit, kHighestNoteNumber + 1L);
  }
  if (negative) value = 0;
  settings.lastNumber = static_cast<int16_t>(std::min<long>(value, kHighestNoteNumber));
  return settings;
}

std::string NoteFileName(const NoteSettings& settings, int number) {
  return std::string(TextOf(settings.prefix)) + std::to_string(number) + ".NOT";
}

std::optional<int16_t> NoteNumberOf(std::string_view file_name, std::string_view prefix) {
  if (file_name.size() <= prefix.size()) return std::nullopt;
  std::string_view digits = file_name.substr(prefix.size());
  digits = digits.substr(0, digits.find('.'));
  // Five digits at most keep the sum at 99999 or less, so it cannot overflow before the range
  // check.
  if (digits.empty() || digits.size() > 5 || digits[0] == '0') return std::nullopt;
  long number = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number < 1 || number > kHighestNoteNumber) return std::nullopt;
  return static_cast<int16_t>(number);
}

}  // namespace quickjot
