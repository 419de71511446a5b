// The menu description, the layout of its items on the screen, and how each item is started.

#include <gtest/gtest.h>

#include "issue/item_launch.h"
#include "issue/menu_description.h"
#include "issue/menu_layout.h"

namespace issue {
namespace {

// The text mixes what the parser must accept: both kinds of line end, blanks around words and
// bars, a missing or empty description, a group without items, and a closing 1Ah, DOS's
// end-of-file mark, which must not be taken for an unknown keyword.
TEST(MenuDescription, ReadsTheIssueGroupsAndItems) {
  MenuDescriptionResult parsed = ParseMenuDescription(
      "# comment\r\n"
      "issue 12\r\n"
      "group  Articles  \n"
      "  article CARS.TXT | Cars of 1992 | What the motor shows promised\n"
      "article DISKS.TXT|Floppy disks\n"
      "group Install\n"
      "install | Install programs | Copy to C:\n"
      "install|Install again|\n"
      "group Empty\n"
      "\x1A");
  ASSERT_EQ(parsed.error, "");
  const MenuDescription& menu = parsed.description;
  EXPECT_EQ(menu.issue_number, 12);
  ASSERT_EQ(menu.groups.size(), 3u);
  EXPECT_EQ(menu.groups[0].name, "Articles");
  ASSERT_EQ(menu.groups[0].items.size(), 2u);
  const MenuItem& cars = menu.groups[0].items[0];
  EXPECT_EQ(cars.kind, ItemKind::kArticle);
  EXPECT_EQ(cars.command, "CARS.TXT");
  EXPECT_EQ(cars.title, "Cars of 1992");
  EXPECT_EQ(cars.description, "What the motor shows promised");
  EXPECT_EQ(menu.groups[0].items[1].title, "Floppy disks");
  EXPECT_EQ(menu.groups[0].items[1].description, "");
  EXPECT_EQ(menu.groups[1].items[0].kind, ItemKind::kInstall);
  EXPECT_EQ(menu.groups[1].items[0].command, "");
  EXPECT_EQ(menu.groups[1].items[1].title, "Install again");
  EXPECT_TRUE(menu.groups[2].items.empty());
}

TEST(MenuDescription, SaysWhichLineIsWrong) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"issue 256\n", "MENU.TXT line 1: the issue number is 0 to 255"},
      {"issue seven\n", "MENU.TXT line 1: the issue number is 0 to 255"},
      {"\narticle A.TXT | A\n", "MENU.TXT line 2: an item before the first group"},
      {"group\n", "MENU.TXT line 1: a group needs a name"},
      {"group G\narticle A.TXT\n",
       "MENU.TXT line 2: an item is: kind command | title | description"},
      {"group G\narticle A.TXT |  | no title\n", "MENU.TXT line 2: an item needs a title"},
      {"group G\nprogram | P\n", "MENU.TXT line 2: this item needs a command before the first |"},
      {"group G\nvideo A | B\n", "MENU.TXT line 2: unknown keyword 'video'"},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMenuDescription(c.text).error, c.error) << c.text;
  // Too long a title is no error: 400 letters are cut to kMenuTextLimit.
  std::string long_title = "group G\narticle A.TXT | " + std::string(400, 't') + "\n";
  EXPECT_EQ(ParseMenuDescription(long_title).description.groups[0].items[0].title.size(),
            kMenuTextLimit);
}

// Builds one group for each size, named G0, G1 and so on, with titles counting from T0 again in
// each group. An item's index in the layout, however, runs on across the groups.
MenuDescription Groups(std::initializer_list<int> sizes) {
  MenuDescription menu;
  for (int size : sizes) {
    MenuGroup group{"G" + std::to_string(menu.groups.size()), {}};
    for (int i = 0; i < size; ++i)
      group.items.push_back({ItemKind::kArticle, "A.TXT", "T" + std::to_string(i), ""});
    menu.groups.push_back(group);
  }
  return menu;
}

TEST(MenuLayout, GroupsFlowDownTwoColumns) {
  // 2 + 1 + 1 rows, then a group of 13 that cannot start at row 8 of 16 without its heading
  // standing alone: it fits there (rows 9-22 would not), so it goes on in the next column.
  MenuLayout layout = LayOutMenu(Groups({2, 13, 3}));
  // G0 takes rows 4 to 6, row 7 stays empty and G1's heading is on row 8. Rows 9 to 19 hold 11 of
  // its 13 items, and the other two go on under a second G1 heading, which makes four headings for
  // three groups.
  ASSERT_EQ(layout.headings.size(), 4u);
  EXPECT_EQ(layout.headings[0].row, 4);
  EXPECT_EQ(layout.headings[1].row, 8);
  EXPECT_EQ(layout.headings[1].column, 5);
  EXPECT_EQ(layout.headings[2].text, "G1") << "the heading again at the top of the next column";
  EXPECT_EQ(layout.headings[2].row, 4);
  EXPECT_EQ(layout.headings[2].column, 42);
  ASSERT_EQ(layout.items.size(), 18u);
  EXPECT_EQ(layout.items[2].row, 9);
  EXPECT_EQ(layout.items[12].row, 19) << "the column is full";
  EXPECT_EQ(layout.items[13].row, 5);
  EXPECT_EQ(layout.items[13].column, 42);
  EXPECT_FALSE(layout.cut);
  EXPECT_EQ(layout.ItemAt({9, 5}), 2);
  // An item answers over 34 columns, 5 to 38, the blanks after its title included.
  EXPECT_EQ(layout.ItemAt({9, 38}), 2);
  EXPECT_EQ(layout.ItemAt({9, 39}), std::nullopt);
  EXPECT_EQ(layout.ItemAt({8, 10}), std::nullopt) << "a heading is no item";
}

TEST(MenuLayout, WhatDoesNotFitIsLeftOut) {
  // A heading and 15 items fill the 16 rows from 4 to 19, so two such groups take both columns and
  // the third has no place: 15 + 15 = 30 items stay.
  MenuLayout layout = LayOutMenu(Groups({15, 15, 4}));
  EXPECT_TRUE(layout.cut);
  EXPECT_EQ(layout.items.size(), 30u);
  for (const PlacedItem& item : layout.items) {
    EXPECT_GE(item.row, MenuLayout::kFirstRow);
    EXPECT_LE(item.row, MenuLayout::kLastRow);
  }
  EXPECT_TRUE(LayOutMenu(Groups({})).items.empty());
  EXPECT_EQ(MoveChoice(LayOutMenu(Groups({})), 0, MenuMove::kDown), 0);
}

TEST(MenuLayout, LeftAndRightGoToTheNearestRowOfTheOtherColumn) {
  MenuLayout layout = LayOutMenu(Groups({10, 3}));  // G1 does not fit under G0: right column
  ASSERT_EQ(layout.items[10].column, 42);
  EXPECT_EQ(MoveChoice(layout, 0, MenuMove::kRight), 10);
  // Item 9 is on row 14 and the right column ends with item 12 on row 7, which makes that one the
  // nearest.
  EXPECT_EQ(MoveChoice(layout, 9, MenuMove::kRight), 12);
  EXPECT_EQ(MoveChoice(layout, 11, MenuMove::kLeft), 1);
  MenuLayout one_column = LayOutMenu(Groups({3}));
  EXPECT_EQ(MoveChoice(one_column, 1, MenuMove::kRight), 1);
}

// The folder goes in front of a program name only when the command has no drive of its own;
// B:QUICKJOT.EXE stays as it is even without a backslash. Two blanks after the name still give a
// tail with one. A notice hands over its section, Cars, as the title in place of the menu's text,
// since its tail names just the file.
TEST(ItemLaunch, EachKindHasItsProgramCommandLineAndTitle) {
  struct Case {
    MenuItem item;
    const char* program;
    const char* tail;
    const char* title;
  };
  const Case cases[] = {
      {{ItemKind::kArticle, "CARS.TXT", "Cars of 1992", ""},
       "A:\\ISSUE\\VIEWER.EXE",
       " CARS.TXT",
       "Cars of 1992"},
      {{ItemKind::kNotice, "Cars", "Cars for sale", ""},
       "A:\\ISSUE\\VIEWER.EXE",
       " NOTICE.TXT",
       "Cars"},
      {{ItemKind::kProgram, "CALLZONE.EXE  /DC", "Callzone", ""},
       "A:\\ISSUE\\CALLZONE.EXE",
       " /DC",
       "Callzone"},
      {{ItemKind::kProgram, "C:\\LMN7\\CALLZONE.EXE", "Installed", ""},
       "C:\\LMN7\\CALLZONE.EXE",
       "",
       "Installed"},
      {{ItemKind::kProgram, "B:QUICKJOT.EXE C:\\NOTES", "Quickjot", ""},
       "B:QUICKJOT.EXE",
       " C:\\NOTES",
       "Quickjot"},
      {{ItemKind::kInstall, "", "Install", ""}, "A:\\ISSUE\\INSTALL.EXE", "", "Install"},
  };
  for (const Case& c : cases) {
    Launch launch = LaunchFor(c.item, "A:\\ISSUE\\");
    EXPECT_EQ(launch.program, c.program);
    EXPECT_EQ(launch.tail, c.tail);
    EXPECT_EQ(launch.title, c.title);
  }
  // The separator stays on the folder, so a file name can be put straight after it; a bare name
  // gives an empty folder.
  EXPECT_EQ(FolderOf("A:\\ISSUE\\MENU.EXE"), "A:\\ISSUE\\");
  EXPECT_EQ(FolderOf("A:MENU.EXE"), "A:");
  EXPECT_EQ(FolderOf("MENU.EXE"), "");
}

}  // namespace
}  // namespace issue
