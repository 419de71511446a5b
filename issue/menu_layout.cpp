#include "issue/menu_layout.h"

#include <cstdlib>

namespace issue {

namespace {
constexpr int kRowsPerColumn = MenuLayout::kLastRow - MenuLayout::kFirstRow + 1;

int RowsOf(const MenuGroup& group) { return 1 + static_cast<int>(group.items.size()); }

// Rows the groups from `first` on take in one column, a blank row between them.
int RowsFrom(const MenuDescription& menu, size_t first) {
  int rows = 0;
  for (size_t g = first; g < menu.groups.size(); ++g) rows += (rows > 0 ? 1 : 0) + RowsOf(menu.groups[g]);
  return rows;
}
}  // namespace

std::optional<int> MenuLayout::ItemAt(int row, int column) const {
  for (size_t i = 0; i < items.size(); ++i) {
    const PlacedItem& item = items[i];
    if (item.row == row && column >= item.column && column < item.column + item.width) return static_cast<int>(i);
  }
  return std::nullopt;
}

MenuLayout LayOutMenu(const MenuDescription& menu) {
  MenuLayout layout;
  int column = 0;
  int used = 0;  // rows used in the current column
  // The columns are balanced: a group that would take the first column past half of what all
  // need moves to the second, when everything from it on fits there.
  const int half = (RowsFrom(menu, 0) + 1) / 2;
  for (size_t g = 0; g < menu.groups.size(); ++g) {
    const MenuGroup& group = menu.groups[g];
    if (column == 0 && used > 0 && used + 1 + RowsOf(group) > half && RowsFrom(menu, g) <= kRowsPerColumn) {
      column = 1;
      used = 0;
    }
    size_t next = 0;
    while (next < group.items.size() || (group.items.empty() && next == 0)) {
      // A heading needs its first item below it; between groups a blank row.
      int gap = used > 0 ? 1 : 0;
      int needed = gap + 1 + (group.items.empty() ? 0 : 1);
      if (used + needed > kRowsPerColumn) {
        if (++column == 2) {
          layout.cut = true;
          return layout;
        }
        used = 0;
        continue;
      }
      used += gap;
      int x = MenuLayout::kColumns[column];
      layout.headings.push_back({group.name, MenuLayout::kFirstRow + used, x});
      ++used;
      while (next < group.items.size() && used < kRowsPerColumn) {
        layout.items.push_back({static_cast<int>(g), static_cast<int>(next), MenuLayout::kFirstRow + used, x,
                                MenuLayout::kWidth});
        ++used;
        ++next;
      }
      if (group.items.empty()) break;
      // The group goes on at the top of the next column, under its heading again.
      if (next < group.items.size()) used = kRowsPerColumn;
    }
  }
  return layout;
}

int MoveChoice(const MenuLayout& layout, int from, MenuMove move) {
  const int count = static_cast<int>(layout.items.size());
  if (count == 0) return 0;
  switch (move) {
    case MenuMove::kUp:
      return (from + count - 1) % count;
    case MenuMove::kDown:
      return (from + 1) % count;
    case MenuMove::kFirst:
      return 0;
    case MenuMove::kLast:
      return count - 1;
    case MenuMove::kLeft:
    case MenuMove::kRight: {
      const PlacedItem& here = layout.items[from];
      int best = from;
      int best_distance = 0;
      for (int i = 0; i < count; ++i) {
        const PlacedItem& there = layout.items[i];
        if (there.column == here.column) continue;
        int distance = std::abs(there.row - here.row);
        if (best == from || distance < best_distance) {
          best = i;
          best_distance = distance;
        }
      }
      return best;
    }
  }
  return from;
}

}  // namespace issue
