#include "issue/menu_screen.h"

#include <algorithm>

#include "issue/menu_picture.h"
#include "platform/bios/bios_calls.h"
#include "platform/machine/machine.h"
#include "shared/packed_screen.h"

namespace issue {

namespace {

constexpr uint32_t kPageBytes = 80 * 25 * 2;

// The same picture on a monochrome screen: grey and cyan backgrounds become reverse video, the
// others normal text, bright where the colour was bright.
uint8_t MonochromeAttribute(uint8_t colour) {
  uint8_t background = (colour >> 4) & 0x07;
  if (background == 7 || background == 3) return 0x70;
  return (colour & 0x08) ? 0x0F : 0x07;
}

struct HelpPart {
  std::string_view text;
  uint8_t attribute;
};
constexpr HelpPart kHelpLine[] = {
    {"  \x18\x19\x1B\x1A", menu_colour::kHelpKey}, {" Choose    ", menu_colour::kHelpText},
    {"Enter", menu_colour::kHelpKey},              {" Start    ", menu_colour::kHelpText},
    {"Esc", menu_colour::kHelpKey},                {" Leave    ", menu_colour::kHelpText},
    {"Mouse", menu_colour::kHelpKey},              {" click an item to start it", menu_colour::kHelpText},
};

}  // namespace

void MenuScreen::Put(int row, int column, std::string_view text, uint8_t attribute, int width, uint32_t video) {
  pc::Memory& memory = machine_.memory();
  int cells = std::max<int>(width, static_cast<int>(text.size()));
  for (int i = 0; i < cells && column + i <= 80; ++i) {
    uint32_t at = video + static_cast<uint32_t>((row - 1) * 160 + (column - 1 + i) * 2);
    memory.Write8(at, i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[i]) : ' ');
    memory.Write8(at + 1, attribute);
  }
}

void MenuScreen::Draw(const MenuDescription& menu, const MenuLayout& layout, uint8_t issue_number, int chosen,
                      std::string_view problem) {
  shared::ShowPackedScreen(machine_, kMenuPicture);
  Put(menu_place::kTitleRow, 3, kMagazineName, menu_colour::kMagazineName);
  Put(menu_place::kTitleRow, 3 + static_cast<int>(kMagazineName.size()), "  the magazine on disk", menu_colour::kTitleBar);
  if (issue_number > 0) {
    std::string issue = "Issue " + std::to_string(issue_number);
    Put(menu_place::kTitleRow, 79 - static_cast<int>(issue.size()), issue, menu_colour::kTitleBar);
  }
  for (const PlacedHeading& heading : layout.headings) {
    Put(heading.row, heading.column, std::string_view(heading.text).substr(0, MenuLayout::kWidth), menu_colour::kHeading);
  }
  for (size_t i = 0; i < layout.items.size(); ++i) DrawItem(menu, layout.items[i], static_cast<int>(i) == chosen);
  int column = 1;
  for (const HelpPart& part : kHelpLine) {
    Put(menu_place::kHelpRow, column, part.text, part.attribute);
    column += static_cast<int>(part.text.size());
  }
  if (!problem.empty()) {
    DrawDescription(problem, menu_colour::kProblem);
  } else if (chosen >= 0 && chosen < static_cast<int>(layout.items.size())) {
    const PlacedItem& item = layout.items[chosen];
    DrawDescription(menu.groups[item.group].items[item.index].description, menu_colour::kDescription);
  }
  Present();
}

void MenuScreen::Choose(const MenuDescription& menu, const MenuLayout& layout, int previous, int chosen) {
  if (previous >= 0 && previous < static_cast<int>(layout.items.size())) DrawItem(menu, layout.items[previous], false);
  const PlacedItem& item = layout.items[chosen];
  DrawItem(menu, item, true);
  DrawDescription(menu.groups[item.group].items[item.index].description, menu_colour::kDescription);
  Present();
}

void MenuScreen::DrawItem(const MenuDescription& menu, const PlacedItem& item, bool chosen) {
  std::string text = " " + menu.groups[item.group].items[item.index].title;
  text = text.substr(0, static_cast<size_t>(item.width));
  Put(item.row, item.column, text, chosen ? menu_colour::kChosen : menu_colour::kItem, item.width);
}

void MenuScreen::DrawDescription(std::string_view text, uint8_t attribute) {
  Put(menu_place::kDescriptionRow, menu_place::kDescriptionColumn, text.substr(0, menu_place::kDescriptionWidth),
      attribute, menu_place::kDescriptionWidth);
}

void MenuScreen::DrawQuestion() {
  using namespace menu_place;
  const std::string blank(kQuestionWidth, ' ');
  for (int row = kQuestionTop; row < kQuestionTop + 5; ++row) Put(row, kQuestionLeft, blank, menu_colour::kQuestion);
  std::string question = "Leave the " + std::string(kMagazineName) + " menu?";
  Put(kQuestionTop + 1, kQuestionLeft + (kQuestionWidth - static_cast<int>(question.size())) / 2, question,
      menu_colour::kQuestion);
  Put(kQuestionTop + 3, kYesColumn, " Y", menu_colour::kQuestionKey);
  Put(kQuestionTop + 3, kYesColumn + 2, "  Yes ", menu_colour::kQuestion);
  Put(kQuestionTop + 3, kNoColumn, " N", menu_colour::kQuestionKey);
  Put(kQuestionTop + 3, kNoColumn + 2, "  No  ", menu_colour::kQuestion);
  Present();
}

void MenuScreen::DrawNotice(std::string_view text) {
  // Over another program's screen: straight into the memory on show.
  bool monochrome = pc::bios::GetVideoMode(machine_).mode == 7;
  Put(menu_place::kHelpRow, 1, text.substr(0, 80), monochrome ? 0x70 : menu_colour::kHelpText, 80,
      monochrome ? kMonochromeVideo : kColourVideo);
}

void MenuScreen::Present() {
  if (pc::bios::GetVideoMode(machine_).mode != 7) return;
  pc::Memory& memory = machine_.memory();
  for (uint32_t at = 0; at < kPageBytes; at += 2) {
    memory.Write8(kMonochromeVideo + at, memory.Read8(kColourVideo + at));
    memory.Write8(kMonochromeVideo + at + 1, MonochromeAttribute(memory.Read8(kColourVideo + at + 1)));
  }
}

}  // namespace issue
