/*
 * Runs the text side of batch processing: a file is read whole through DOS and split into lines,
 * which are then handed out one at a time with their replacements made. A single position links
 * reading and jumping, since NextLine advances it and GoTo moves it behind a label. Replacement
 * happens as a line is handed out, so it sees the parameters and environment of that moment.
 * EvaluateCondition is separate and keeps no state; it takes the text of an IF and returns the
 * verdict with the command left to run.
 */
#include "platform/command/batch_file.h"

#include "platform/command/command_words.h"
#include "platform/command/dos_path_text.h"
#include "platform/dos/dos_calls.h"

namespace pc::command {

namespace {

constexpr size_t kLabelLength = 8;
constexpr size_t kLargestBatchFile = 256 * 1024;
constexpr uint8_t kEndOfText = 0x1A;

// Both the GOTO argument and the label lines pass through here, so they compare equal whatever
// their case, leading colon or trailing words: ":Start1234 x" and "start123" both give "START123".
std::string LabelName(std::string_view text) {
  size_t start = text.find_first_not_of(" \t:");
  if (start == std::string_view::npos) return {};
  text.remove_prefix(start);
  // When no blank follows, the search returns the largest size_t, and the minimum turns that into
  // the end of the text.
  size_t end = std::min(text.find_first_of(" \t"), text.size());
  return DosUpperCase(text.substr(0, std::min(end, kLabelLength)));
}

// The next word of `text` (blanks before it skipped); `text` is left after it.
std::string_view TakeWord(std::string_view& text) {
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    text = {};
    return {};
  }
  text.remove_prefix(start);
  size_t end = std::min(text.find_first_of(" \t"), text.size());
  std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

// EXIST: a file matching the name; "X:\DIR\NUL" stands for the drive or directory itself, as
// batch files test for a disk in the drive.
bool Exists(dos::ProcessContext& context, const std::string& name) {
  PathParts parts = SplitPath(name);
  if (SameName(parts.name, "NUL")) {
    std::string folder = parts.folder.empty() ? "." : parts.folder;
    // The trailing backslash goes, so "A:\DIR\" is looked up as "A:\DIR", but it stays on "\" and
    // "A:\", where it means the root.
    if (folder.back() == '\\' && folder.size() > 1 && folder[folder.size() - 2] != ':')
      folder.pop_back();
    if (folder.back() == ':' || folder.back() == '\\') {
      // Clearing bit 20h makes the letter upper case, so "c:" gives drive 3; 0 is the default
      // drive. A root has no directory entry to look up, so a successful free space call stands
      // for its existence.
      uint8_t drive = folder.size() >= 2 && folder[1] == ':'
                          ? static_cast<uint8_t>((folder[0] & ~0x20) - 'A' + 1)
                          : 0;
      return dos::FreeSpace(context, drive).ok();
    }
    dos::Result<uint8_t> attributes = dos::GetAttributes(context, folder);
    return attributes.ok() && (attributes.value & dos::attribute::kDirectory);
  }
  return dos::FindFirst(context, name).ok();
}

}  // namespace

std::optional<BatchFile> BatchFile::Load(dos::ProcessContext& context, const std::string& path,
                                         std::string_view typed_name,
                                         std::vector<std::string> arguments) {
  dos::Result<std::string> text = dos::ReadWholeFile(context, path, kLargestBatchFile);
  if (!text.ok()) return std::nullopt;
  BatchFile batch;
  std::string_view rest = text.value;
  // Text ends at the first 1Ah, the DOS end-of-text mark; whatever follows is not run.
  if (size_t end = rest.find(static_cast<char>(kEndOfText)); end != std::string_view::npos)
    rest = rest.substr(0, end);
  while (!rest.empty()) {
    size_t end = std::min(rest.find('\n'), rest.size());
    std::string line(rest.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    batch.lines_.push_back(line);
    // The last line may lack a line feed; the minimum then keeps the removal within the text and
    // the loop ends.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  batch.parameters_.emplace_back(typed_name);
  for (std::string& argument : arguments) batch.parameters_.push_back(std::move(argument));
  return batch;
}

std::optional<std::string> BatchFile::NextLine(const EnvironmentBlock& environment) {
  while (next_ < lines_.size()) {
    // The position moves on before the line is returned, so a GoTo made while that line runs
    // simply overrides it.
    const std::string& line = lines_[next_++];
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == ':') continue;
    return Expand(line, environment);
  }
  return std::nullopt;
}

bool BatchFile::GoTo(std::string_view label) {
  std::string wanted = LabelName(label);
  // The search starts at the top, so jumps backwards work and the first of two equal labels wins.
  // When none matches, the position is unchanged.
  for (size_t i = 0; i < lines_.size(); ++i) {
    size_t start = lines_[i].find_first_not_of(" \t");
    if (start != std::string::npos && lines_[i][start] == ':' && LabelName(lines_[i]) == wanted) {
      next_ = i + 1;
      return true;
    }
  }
  return false;
}

void BatchFile::Shift() {
  // Dropping the front moves %0 along with the rest: the old %1 becomes %0, and a tenth argument
  // comes within reach as %9.
  if (!parameters_.empty()) parameters_.erase(parameters_.begin());
}

// One pass from left to right; inserted text is not scanned again, so a percent sign inside a
// parameter stays literal. With %1 as A.TXT, "COPY %1 100%%" becomes "COPY A.TXT 100%".
std::string BatchFile::Expand(std::string_view line, const EnvironmentBlock& environment) const {
  std::string expanded;
  for (size_t at = 0; at < line.size(); ++at) {
    if (line[at] != '%' || at + 1 == line.size()) {
      expanded.push_back(line[at]);
      continue;
    }
    char next = line[at + 1];
    if (next >= '0' && next <= '9') {
      size_t index = static_cast<size_t>(next - '0');
      if (index < parameters_.size()) expanded += parameters_[index];
      ++at;
    } else if (next == '%') {
      expanded.push_back('%');
      ++at;
    } else if (size_t close = line.find('%', at + 1); close != std::string_view::npos) {
      // An unset name is replaced by nothing. A percent sign with no partner is itself dropped,
      // and the text after it is kept.
      expanded += environment.Get(line.substr(at + 1, close - at - 1)).value_or("");
      at = close;
    }
  }
  return expanded;
}

Condition EvaluateCondition(dos::ProcessContext& context, uint8_t errorlevel,
                            std::string_view tail) {
  // Starts out invalid, so each early return below reports a syntax error.
  Condition condition;
  std::string_view rest = tail;
  std::string_view word = TakeWord(rest);
  bool negated = SameName(word, "NOT");
  // Kept from before the next word is taken, because "a==b" without blanks would be swallowed as
  // one word and the comparison must split it itself.
  const std::string_view after_not = negated ? rest : tail;
  if (negated) word = TakeWord(rest);
  if (SameName(word, "ERRORLEVEL")) {
    std::string_view number = TakeWord(rest);
    // Only one to three digits pass, so the conversion below can neither throw nor overflow.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos ||
        number.size() > 3) {
      return condition;
    }
    // A threshold, not equality: an exit code of 3 satisfies ERRORLEVEL 1, 2 and 3.
    condition.holds = errorlevel >= std::stoi(std::string(number));
  } else if (SameName(word, "EXIST")) {
    std::string_view name = TakeWord(rest);
    if (name.empty()) return condition;
    condition.holds = Exists(context, std::string(name));
  } else {
    // text==text: the words may have blanks around "==" and are compared exactly.
    std::string_view line = after_not;
    size_t equals = line.find("==");
    if (equals == std::string_view::npos) return condition;
    std::string_view left = line.substr(0, equals);
    std::string_view right = line.substr(equals + 2);
    std::string_view first = TakeWord(left);
    // A second word before "==" is an error. On the right only the first word is compared, so "a
    // == b ECHO hi" leaves "ECHO hi" as the command.
    if (!TakeWord(left).empty()) return condition;
    std::string_view second = TakeWord(right);
    condition.holds = first == second;
    rest = right;
  }
  condition.valid = true;
  if (negated) condition.holds = !condition.holds;
  size_t start = rest.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    // A condition without a command is invalid even though its verdict is already set, so callers
    // must look at valid first.
    condition.valid = false;
    return condition;
  }
  condition.command = std::string(rest.substr(start));
  return condition;
}

}  // namespace pc::command
