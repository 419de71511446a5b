/*
 * Paints the menu in text cells, 1-based and 80 to a row, from a layout worked out beforehand.
 * Draw lays the picture down first, since it covers the whole screen, and writes the title,
 * headings, items, help and description over it. Choose repaints just two item bars and the
 * description, so it counts on an earlier Draw with the same menu and layout. Nearly all text goes
 * through Put, which cuts it at the right edge.
 */
#include "issue/menu_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "issue/menu_picture.h"
#include "platform/knowledge/video_memory.h"
#include "shared/packed_screen.h"

namespace issue {

namespace {

constexpr uint32_t kColourVideo = pc::video::kColourAddress;
constexpr kit::Rect kWholeScreen{1, 1, 25, 80};

// The picture on a monochrome screen: grey and cyan backgrounds become reverse video, the others
// normal text, bright where the colour was bright.
uint8_t MonochromeAttribute(uint8_t colour) {
  // The mask drops the top bit, leaving a background of 0-7. Reverse video is decided first, so a
  // bright foreground on grey or cyan is lost: 0x3C gives 0x70, while 0x1E (background 1, bright)
  // gives 0x0F.
  uint8_t background = (colour >> 4) & 0x07;
  if (background == 7 || background == 3) return 0x70;
  return (colour & 0x08) ? 0x0F : 0x07;
}

struct HelpPart {
  std::string_view text;
  kit::ColourPair colour;
};
constexpr HelpPart kHelpLine[] = {
    {"  \x18\x19\x1B\x1A", menu_colour::kHelpKey},
    {" Choose    ", menu_colour::kHelpText},
    {"Enter", menu_colour::kHelpKey},
    {" Start    ", menu_colour::kHelpText},
    {"Esc", menu_colour::kHelpKey},
    {" Leave    ", menu_colour::kHelpText},
    {"Mouse", menu_colour::kHelpKey},
    {" click an item to start it", menu_colour::kHelpText},
};

}  // namespace

void MenuScreen::ShowPicture() {
  // The packed picture always lands in the colour adapter's memory; a monochrome screen gets a
  // copy with its own attributes.
  shared::ShowPackedScreen(machine_, kMenuPicture);
  if (!screen_.monochrome()) return;
  const pc::Memory& memory = machine_.memory();
  std::vector<pc::Cell> cells(static_cast<size_t>(kWholeScreen.height() * kWholeScreen.width()));
  for (size_t i = 0; i < cells.size(); ++i) {
    // Each cell is two bytes, the character at the even offset and its attribute after it.
    cells[i] = {memory.Read8(kColourVideo + 2 * i),
                MonochromeAttribute(memory.Read8(kColourVideo + 2 * i + 1))};
  }
  screen_.Restore(kWholeScreen, cells);
}

void MenuScreen::Put(int row, int column, std::string_view text, kit::ColourPair colour,
                     int width) {
  // From a 1-based column, 81 - column cells are left in the row: 80 at column 1, one at column
  // 80. A column past 81 would make the count negative and, as size_t, huge, so nothing would be
  // cut.
  std::string cells(text.substr(0, static_cast<size_t>(81 - column)));
  // Blanks up to `width` wipe a longer text written there before; width 0 adds none. Text longer
  // than `width` is not cut here, so callers cut it themselves.
  if (static_cast<int>(cells.size()) < width)
    cells.resize(static_cast<size_t>(std::min(width, 81 - column)), ' ');
  screen_.Write(row, column, cells, screen_.Choose(colour));
}

void MenuScreen::Draw(const MenuDescription& menu, const MenuLayout& layout, uint8_t issue_number,
                      int chosen, std::string_view problem) {
  ShowPicture();
  Put(menu_place::kTitleRow, 3, kMagazineName, menu_colour::kMagazineName);
  Put(menu_place::kTitleRow, 3 + static_cast<int>(kMagazineName.size()), "  the magazine on disk",
      menu_colour::kTitleBar);
  if (issue_number > 0) {
    std::string issue = "Issue " + std::to_string(issue_number);
    // Right-aligned to end in column 78: "Issue 12" has 8 characters and starts at 71.
    Put(menu_place::kTitleRow, 79 - static_cast<int>(issue.size()), issue, menu_colour::kTitleBar);
  }
  for (const PlacedHeading& heading : layout.headings) {
    // Cut to 34 cells, a heading at column 5 ends at 38, short of the second column at 42.
    Put(heading.row, heading.column, std::string_view(heading.text).substr(0, MenuLayout::kWidth),
        menu_colour::kHeading);
  }
  for (size_t i = 0; i < layout.items.size(); ++i)
    DrawItem(menu, layout.items[i], static_cast<int>(i) == chosen);
  int column = 1;
  for (const HelpPart& part : kHelpLine) {
    Put(menu_place::kHelpRow, column, part.text, part.colour);
    column += static_cast<int>(part.text.size());
  }
  if (!problem.empty()) {
    DrawDescription(problem, menu_colour::kProblem);
  } else if (chosen >= 0 && chosen < static_cast<int>(layout.items.size())) {
    const PlacedItem& item = layout.items[chosen];
    DrawDescription(menu.groups[item.group].items[item.index].description,
                    menu_colour::kDescription);
  }
}

void MenuScreen::Choose(const MenuDescription& menu, const MenuLayout& layout, int previous,
                        int chosen) {
  // The old bar is redrawn before the new one, so the item stays highlighted when both indexes are
  // the same. `previous` may be out of range, but `chosen` must be a valid index, so the layout
  // cannot be empty.
  if (previous >= 0 && previous < static_cast<int>(layout.items.size()))
    DrawItem(menu, layout.items[previous], false);
  const PlacedItem& item = layout.items[chosen];
  DrawItem(menu, item, true);
  DrawDescription(menu.groups[item.group].items[item.index].description, menu_colour::kDescription);
}

void MenuScreen::DrawItem(const MenuDescription& menu, const PlacedItem& item, bool chosen) {
  // The leading blank counts towards the width: a bar of 34 shows at most 33 characters of the
  // title.
  std::string text = " " + menu.groups[item.group].items[item.index].title;
  text = text.substr(0, static_cast<size_t>(item.width));
  Put(item.row, item.column, text, chosen ? menu_colour::kChosen : menu_colour::kItem, item.width);
}

void MenuScreen::DrawDescription(std::string_view text, kit::ColourPair colour) {
  Put(menu_place::kDescriptionRow, menu_place::kDescriptionColumn,
      text.substr(0, menu_place::kDescriptionWidth), colour, menu_place::kDescriptionWidth);
}

void MenuScreen::OpenQuestion() {
  using namespace menu_place;
  const uint8_t attribute = screen_.Choose(menu_colour::kQuestion);
  // The window lives in question_ until CloseQuestion destroys it. The texts below are written
  // straight to the screen, so they must follow Open.
  question_ = std::make_unique<kit::Window>(screen_, kQuestionBox, attribute,
                                            kit::WindowFrame{kit::kDoubleFrame, attribute});
  question_->Open();
  std::string question = "Leave the " + std::string(kMagazineName) + " menu?";
  screen_.WriteCentred(kQuestionBox.top + 1, kQuestionBox.left + 1, kQuestionBox.width() - 2,
                       question, attribute);
  // Key and word together fill the 8 cells of kAnswerWidth: Yes takes columns 29-36, No 44-51.
  Put(kAnswerRow, kYesColumn, " Y", menu_colour::kQuestionKey);
  Put(kAnswerRow, kYesColumn + 2, "  Yes ", menu_colour::kQuestion);
  Put(kAnswerRow, kNoColumn, " N", menu_colour::kQuestionKey);
  Put(kAnswerRow, kNoColumn + 2, "  No  ", menu_colour::kQuestion);
}

void MenuScreen::DrawNotice(std::string_view text) {
  screen_.Refresh();  // over another program's screen, in its video mode
  Put(menu_place::kHelpRow, 1, text, menu_colour::kHelpText, 80);
}

}  // namespace issue
