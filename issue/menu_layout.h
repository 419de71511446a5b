#pragma once
// Where the menu's headings and items stand on the screen, and how the cursor keys move between
// the items. The groups stand in two columns inside the menu panel, a blank row between groups:
// whole groups split between the columns so that the taller column is as short as it can be.
// When whole groups do not fit that way they flow down the columns, a group too long for what is
// left of a column going on at the top of the next under its heading again (a heading never
// stands alone at the foot of a column). What does not fit in the two columns is left out.

#include <optional>
#include <string>
#include <vector>

#include "issue/menu_description.h"
#include "platform/knowledge/screen_point.h"

namespace issue {

struct PlacedHeading {
  std::string text;
  int row = 0;     // 1-based screen row
  int column = 0;  // 1-based screen column
};

struct PlacedItem {
  int group = 0;  // index into MenuDescription::groups
  int index = 0;  // index into that group's items
  int row = 0;
  int column = 0;
  int width = 0;  // the bar the item is drawn and chosen in
};

struct MenuLayout {
  static constexpr int kFirstRow = 4;
  static constexpr int kLastRow = 19;
  static constexpr int kColumns[2] = {5, 42};
  static constexpr int kWidth = 34;

  std::vector<PlacedHeading> headings;
  std::vector<PlacedItem> items;  // in reading order: down the first column, then the second
  bool cut = false;               // items were left out

  // The item whose bar holds the cell, if any.
  std::optional<int> ItemAt(pc::Point cell) const;
};

MenuLayout LayOutMenu(const MenuDescription& menu);

enum class MenuMove { kUp, kDown, kLeft, kRight, kFirst, kLast };

// The item the move chooses, starting from item `from` (an index into layout.items). Up and Down
// go through the items in reading order and wrap around; Left and Right go to the item on the
// nearest row of the other column.
int MoveChoice(const MenuLayout& layout, int from, MenuMove move);

// The next item after `from`, in reading order and wrapping round, whose title starts with the
// letter (either case); `from` itself when there is none.
int NextWithLetter(const MenuDescription& menu, const MenuLayout& layout, int from, char letter);

}  // namespace issue
