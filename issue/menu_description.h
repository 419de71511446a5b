#pragma once
// The menu description, MENU.TXT beside MENU.EXE: the issue number and the issue's items in
// groups, each item with its kind, its command, its title and a one-line description. The format
// is in issue/README.md.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace issue {

enum class ItemKind { kArticle, kNotice, kProgram, kInstall };

struct MenuItem {
  ItemKind kind = ItemKind::kArticle;
  std::string
      command;  // article: the file; notice: the section's title; program: file and arguments
  std::string title;
  std::string description;
};

struct MenuGroup {
  std::string name;
  std::vector<MenuItem> items;
};

struct MenuDescription {
  uint8_t issue_number = 0;
  std::vector<MenuGroup> groups;
};

struct MenuDescriptionResult {
  MenuDescription description;
  std::string error;  // empty when the text is good; else the line and what is wrong with it
};

inline constexpr size_t kMenuTextLimit = 255;  // each field of an item keeps at most this much

MenuDescriptionResult ParseMenuDescription(std::string_view text);

// The text without the blanks and tabs at its ends, as the fields of an item are read.
std::string_view TrimBlanks(std::string_view text);

}  // namespace issue
