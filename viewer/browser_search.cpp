// Finding a text and going to a line number.

#include <algorithm>
#include <cctype>
#include <charconv>

#include "viewer/text_browser.h"
#include "viewer/text_search.h"

namespace viewer {

namespace {

constexpr size_t kMaxSearchText = 30;
constexpr size_t kMaxSearchOptions = 5;

struct SearchChoice {
  bool ignore_case = false;
  bool backwards = false;
  bool whole_file = false;
};

SearchChoice ReadOptions(std::string_view options) {
  SearchChoice choice;
  for (char c : options) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
      case 'U': choice.ignore_case = true; break;
      case 'B': choice.backwards = true; break;
      case 'G': choice.whole_file = true; break;
      default: break;  // other characters are ignored
    }
  }
  return choice;
}

// Line numbers are asked with room for ten digits, not six: a large file has more than 999999
// lines, and every one of them can be gone to.
constexpr int kMaxLineNumberText = 10;

// Blanks around it, an optional sign, then decimal digits or "$" and hexadecimal digits (32 bits).
std::optional<int64_t> ParseLineNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (base == 16) {
    if (value > UINT32_MAX) return std::nullopt;
    int64_t number =
        static_cast<int32_t>(static_cast<uint32_t>(value));  // $FFFFFFFF is -1, as in 32 bits
    return negative ? -number : number;
  }
  if (value > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
  return negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
}

}  // namespace

void TextBrowser::Search(bool asking) {
  if (asking && !AskText(39010, "Search for: ", {0, 0}, kMaxSearchText, search_text_)) return;
  if (search_text_.empty()) return;
  if (asking && !AskText(39001, "Options: ", {0, 0}, kMaxSearchOptions, search_options_)) return;
  SearchChoice choice = ReadOptions(search_options_);
  choice.whole_file = choice.whole_file && asking;  // find again goes on from where the view is
  SearchPattern pattern(search_text_, char_mask_, choice.ignore_case);

  StatusRefresh(true);
  found_pos_.reset();
  const FilePos old_top = top_pos_;
  const int64_t old_line = top_line_;

  std::optional<FilePos> match;
  LinePlace from;  // a line start the line count goes from
  if (!choice.backwards) {
    if (choice.whole_file) {
      top_pos_ = 0;
      top_line_ = 1;
      from = {0, 1};
    } else {
      from = {Next(top_pos_), top_line_ + 1};
    }
    auto found = SearchForward(scanner(), pattern, from.position);
    if (found) {
      match = found->position;
      if (!hex()) {
        FilePos start = scanner().LineStartOf(found->position, from.position);
        // The CR of a break just before an LF at the match belongs to the line before.
        bool in_break = found->position > 0 &&
                        scanner().Byte(found->position - 1) == scanner().line_end() &&
                        scanner().Byte(found->position) == scanner().follower();
        from = {start, from.line + found->breaks_before - (in_break ? 1 : 0)};
      }
    }
  } else {
    if (choice.whole_file) End(true);
    from = {top_pos_, top_line_};
    match = SearchBackward(scanner(), pattern, top_pos_);
    if (match && !hex()) {
      FilePos start = scanner().LineStartOf(*match, 0);
      from = {start, from.line - scanner().CountBreaks(start, from.position)};
    }
  }
  if (scanner().failed()) return;
  if (!match) {
    top_pos_ = old_top;
    top_line_ = old_line;
    DrawContents();
    GotError(27100, "Search string not found");
    return;
  }
  const int m = static_cast<int>(pattern.folded().size());
  if (hex()) {
    top_pos_ = HexLineStart(*match);
    top_line_ = top_pos_ / bytes_per_line() + 1;
    const int length = bytes_per_line() == 16 ? 75 : 40;
    if (width() < length) horiz_offset_ = length - width();
    else if (horiz_offset_ + length > width()) horiz_offset_ = 0;
  } else {
    top_pos_ = from.position;
    top_line_ = from.line;
    int64_t end_column = *match - top_pos_ + m;
    if (end_column - m < horiz_offset_)
      horiz_offset_ = static_cast<int>(std::min<int64_t>(end_column - m, kMaxHorizOffset));
    else if (horiz_offset_ + width() < end_column)
      horiz_offset_ = static_cast<int>(std::min<int64_t>(end_column - width(), kMaxHorizOffset));
  }
  found_pos_ = top_pos_;
  DrawContents();
}

void TextBrowser::GoToLine(int64_t line) {
  if (total_lines_ != 0 && line > total_lines_) line = total_lines_;
  if (hex()) {
    FilePos position = std::min<FilePos>((line - 1) * bytes_per_line(), last_pos_);
    top_pos_ = HexLineStart(position);
    top_line_ = top_pos_ / bytes_per_line() + 1;
    DrawContents();
    return;
  }
  StatusRefresh(true);
  // Counting goes from whichever of the start, the top line or the end is nearest.
  enum class From { kStart, kTop, kEnd } from = From::kTop;
  if (line < top_line_ && top_line_ - line > line && top_line_ / 2 > line) from = From::kStart;
  else if (total_lines_ != 0 && line > top_line_ && total_lines_ - line < line &&
           total_lines_ / 2 < line)
    from = From::kEnd;

  LinePlace place;
  if (from == From::kEnd && line == total_lines_) {
    place = {last_pos_, total_lines_};  // the count from the end does not move
  } else if (from == From::kStart || regular_) {
    // Forward counting from the start finds the same line from the nearest checkpoint; in a
    // regular file so does every other way of counting.
    place = CountedLine(line);
  } else {
    place =
        from == From::kEnd ? LinePlace{last_pos_, total_lines_} : LinePlace{top_pos_, top_line_};
    while (place.line < line && place.position < last_pos_ && !scanner().failed()) {
      place.position = scanner().NextLine(place.position);
      ++place.line;
    }
    while (place.line > line && place.position > 0 && !scanner().failed()) {
      place.position = scanner().PrevLine(place.position);
      --place.line;
    }
  }
  // Counting stops past the last line (or, from the end, on the file's last byte, inside that
  // line): the window shows the file's last line, never a line that holds no text of the file.
  const bool at_or_past_end =
      place.position > last_pos_ || (total_lines_ != 0 && place.line >= total_lines_);
  if (!scanner().failed() && last_pos_ >= 0 && at_or_past_end) {
    const uint8_t last = scanner().Byte(last_pos_);
    const bool ends_with_break = last == '\r' || last == '\n';
    if (place.position > last_pos_) place = {scanner().PrevLine(place.position), place.line - 1};
    else place = {scanner().PrevLine(last_pos_ + 1), total_lines_ - (ends_with_break ? 1 : 0)};
  }
  if (scanner().failed()) return;
  top_pos_ = place.position;
  top_line_ = place.line;
  DrawContents();
}

void TextBrowser::AskLine() {
  std::string answer = std::to_string(top_line_);
  while (AskText(39000, "Line number: ", {0, 1}, kMaxLineNumberText, answer) && !answer.empty()) {
    std::optional<int64_t> line = ParseLineNumber(answer);
    if (!line || *line <= 0) {
      GotError(27102, "Invalid number");
      continue;  // asked again, with the text as typed
    }
    if (*line != top_line_) GoToLine(*line);
    return;
  }
}

}  // namespace viewer
