#pragma once
// The issue menu's screen: the background picture, the title bar with the magazine's name and the
// issue number, the groups and items, the chosen item's description, the help line, and the
// question before leaving. Everything is written straight into page 0 of video memory, and
// copied to the monochrome adapter's memory (with its attributes) when that is the one in use.

#include <cstdint>
#include <string>
#include <string_view>

#include "issue/menu_description.h"
#include "issue/menu_layout.h"

namespace pc {
class Machine;
}

namespace issue {

inline constexpr std::string_view kMagazineName = "Lumenary";

// Attributes of the menu's texts.
namespace menu_colour {
inline constexpr uint8_t kMagazineName = 0x1E;   // yellow on blue
inline constexpr uint8_t kTitleBar = 0x1F;       // white on blue
inline constexpr uint8_t kHeading = 0x71;        // blue on grey
inline constexpr uint8_t kItem = 0x70;           // black on grey
inline constexpr uint8_t kChosen = 0x1F;         // white on blue: the chosen item's bar
inline constexpr uint8_t kDescription = 0x30;    // black on cyan
inline constexpr uint8_t kProblem = 0x3C;        // bright red on cyan
inline constexpr uint8_t kHelpText = 0x70;
inline constexpr uint8_t kHelpKey = 0x74;        // red on grey
inline constexpr uint8_t kQuestion = 0x4F;       // white on red
inline constexpr uint8_t kQuestionKey = 0x4E;    // yellow on red
}  // namespace menu_colour

// Rows and columns of the fixed parts (1-based).
namespace menu_place {
inline constexpr int kTitleRow = 1;
inline constexpr int kDescriptionRow = 23;
inline constexpr int kDescriptionColumn = 5;
inline constexpr int kDescriptionWidth = 71;
inline constexpr int kHelpRow = 25;
inline constexpr int kQuestionTop = 10;      // the question box: rows 10-14, columns 22-59
inline constexpr int kQuestionLeft = 22;
inline constexpr int kQuestionWidth = 38;
inline constexpr int kYesColumn = 29;        // " Y  Yes " on row 13
inline constexpr int kNoColumn = 44;         // " N  No "
inline constexpr int kAnswerWidth = 8;
}  // namespace menu_place

class MenuScreen {
 public:
  explicit MenuScreen(pc::Machine& machine) : machine_(machine) {}

  // The whole menu with `chosen` (an index into layout.items) highlighted; `problem` replaces the
  // chosen item's description when it is not empty.
  void Draw(const MenuDescription& menu, const MenuLayout& layout, uint8_t issue_number, int chosen,
            std::string_view problem = {});
  // Moves the highlight and the description without drawing the rest again.
  void Choose(const MenuDescription& menu, const MenuLayout& layout, int previous, int chosen);
  // The question before leaving, over the menu.
  void DrawQuestion();
  // One line of text across the help row, over whatever the screen shows.
  void DrawNotice(std::string_view text);

 private:
  static constexpr uint32_t kColourVideo = 0xB8000;
  static constexpr uint32_t kMonochromeVideo = 0xB0000;

  // Text from a 1-based row and column, padded with blanks to `width`, cut at the screen's edge.
  void Put(int row, int column, std::string_view text, uint8_t attribute, int width = 0,
           uint32_t video = kColourVideo);
  void DrawItem(const MenuDescription& menu, const PlacedItem& item, bool chosen);
  void DrawDescription(std::string_view text, uint8_t attribute);
  void Present();

  pc::Machine& machine_;
};

}  // namespace issue
