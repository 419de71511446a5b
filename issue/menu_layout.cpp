#include "issue/menu_layout.h"

#include <algorithm>
#include <cstdlib>

namespace issue {

namespace {
constexpr int kRowsPerColumn = MenuLayout::kLastRow - MenuLayout::kFirstRow + 1;

int RowsOf(const MenuGroup& group) { return 1 + static_cast<int>(group.items.size()); }

// Rows the groups [first, last) take in one column, a blank row between them.
int RowsOf(const MenuDescription& menu, size_t first, size_t last) {
  int rows = 0;
  for (size_t g = first; g < last; ++g) rows += (rows > 0 ? 1 : 0) + RowsOf(menu.groups[g]);
  return rows;
}

// The first group of the second column when whole groups fit both columns, the taller column as
// short as it can be; nothing when they do not fit that way.
std::optional<size_t> BalancedSplit(const MenuDescription& menu) {
  std::optional<size_t> best;
  int best_height = kRowsPerColumn + 1;
  const size_t count = menu.groups.size();
  for (size_t split = 0; split <= count; ++split) {
    int height = std::max(RowsOf(menu, 0, split), RowsOf(menu, split, count));
    if (height < best_height) {
      best = split;
      best_height = height;
    }
  }
  return best;
}
}  // namespace

std::optional<int> MenuLayout::ItemAt(pc::Point cell) const {
  for (size_t i = 0; i < items.size(); ++i) {
    const PlacedItem& item = items[i];
    if (item.row == cell.row && cell.column >= item.column &&
        cell.column < item.column + item.width)
      return static_cast<int>(i);
  }
  return std::nullopt;
}

MenuLayout LayOutMenu(const MenuDescription& menu) {
  MenuLayout layout;
  int column = 0;
  int used = 0;  // rows used in the current column
  const std::optional<size_t> split = BalancedSplit(menu);
  for (size_t g = 0; g < menu.groups.size(); ++g) {
    const MenuGroup& group = menu.groups[g];
    if (split && g == *split && column == 0 && g > 0) {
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
        layout.items.push_back({static_cast<int>(g), static_cast<int>(next),
                                MenuLayout::kFirstRow + used, x, MenuLayout::kWidth});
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
    case MenuMove::kUp: return (from + count - 1) % count;
    case MenuMove::kDown: return (from + 1) % count;
    case MenuMove::kFirst: return 0;
    case MenuMove::kLast: return count - 1;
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

int NextWithLetter(const MenuDescription& menu, const MenuLayout& layout, int from, char letter) {
  const int count = static_cast<int>(layout.items.size());
  auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c; };
  for (int step = 1; step <= count; ++step) {
    int i = (from + step) % count;
    const std::string& title =
        menu.groups[layout.items[i].group].items[layout.items[i].index].title;
    if (!title.empty() && upper(title[0]) == upper(letter)) return i;
  }
  return from;
}

}  // namespace issue
