/*
 * Reads the menu text line by line into groups of items and an optional issue number. Items join
 * the group opened last, so the order of lines matters. The first bad line ends the parse with its
 * number in the error, and callers must check that error first, because the description then holds
 * just what was read before it.
 */
#include "issue/menu_description.h"

#include <charconv>

namespace issue {

namespace {

struct KindName {
  std::string_view word;
  ItemKind kind;
};
constexpr KindName kKinds[] = {{"article", ItemKind::kArticle},
                               {"notice", ItemKind::kNotice},
                               {"program", ItemKind::kProgram},
                               {"install", ItemKind::kInstall}};

// "kind command | title | description": the error for a bad line, or nothing.
std::string ParseItem(ItemKind kind, std::string_view rest, MenuItem& item) {
  size_t first_bar = rest.find('|');
  if (first_bar == std::string_view::npos) return "an item is: kind command | title | description";
  // The second bar is optional; without it the title runs to the end of the line and the
  // description is left alone. Further bars belong to the description.
  size_t second_bar = rest.find('|', first_bar + 1);
  item.kind = kind;
  item.command = TrimBlanks(rest.substr(0, first_bar)).substr(0, kMenuTextLimit);
  // In "READ.TXT | Intro | First steps" the bars are at 9 and 17, so 7 characters from 10 are
  // taken, " Intro ", and then trimmed.
  std::string_view title =
      rest.substr(first_bar + 1, second_bar == std::string_view::npos ? std::string_view::npos
                                                                      : second_bar - first_bar - 1);
  item.title = TrimBlanks(title).substr(0, kMenuTextLimit);
  if (second_bar != std::string_view::npos)
    item.description = TrimBlanks(rest.substr(second_bar + 1)).substr(0, kMenuTextLimit);
  if (item.title.empty()) return "an item needs a title";
  // An install item may leave its command empty, since the installer is started by a fixed file
  // name.
  bool needs_command = kind != ItemKind::kInstall;
  if (needs_command && item.command.empty()) return "this item needs a command before the first |";
  return {};
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

MenuDescriptionResult ParseMenuDescription(std::string_view text) {
  MenuDescriptionResult result;
  MenuDescription& menu = result.description;
  int line_number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline empties the text, which ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = TrimBlanks(line);
    // 0x1A is the DOS end-of-file character; a line starting with it is skipped like a comment,
    // but still counted.
    if (line.empty() || line.front() == '#' || line.front() == '\x1A') continue;
    // The bar also ends a keyword, so "install| Set up" works with no blank; the bar stays in rest
    // for ParseItem to find.
    size_t gap = line.find_first_of(" \t|");
    std::string_view keyword = line.substr(0, gap);
    std::string_view rest =
        gap == std::string_view::npos ? std::string_view{} : TrimBlanks(line.substr(gap));
    auto fail = [&](const std::string& why) {
      result.error = "MENU.TXT line " + std::to_string(line_number) + ": " + why;
      return result;
    };
    if (keyword == "issue") {
      unsigned value = 0;
      auto [at, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
      // Digits must fill the whole rest: "12x" stops early, an empty rest or "-1" is no number,
      // and 256 is over the limit.
      if (error != std::errc() || at != rest.data() + rest.size() || value > 255)
        return fail("the issue number is 0 to 255");
      menu.issue_number = static_cast<uint8_t>(value);
      continue;
    }
    if (keyword == "group") {
      if (rest.empty()) return fail("a group needs a name");
      menu.groups.push_back({std::string(rest.substr(0, kMenuTextLimit)), {}});
      continue;
    }
    const KindName* kind = nullptr;
    for (const KindName& candidate : kKinds) {
      if (candidate.word == keyword) kind = &candidate;
    }
    if (!kind) return fail("unknown keyword '" + std::string(keyword) + "'");
    // Checked before back(), which must not be called on an empty list.
    if (menu.groups.empty()) return fail("an item before the first group");
    MenuItem item;
    if (std::string why = ParseItem(kind->kind, rest, item); !why.empty()) return fail(why);
    menu.groups.back().items.push_back(std::move(item));
  }
  // A text without groups or items also arrives here with no error.
  return result;
}

}  // namespace issue
