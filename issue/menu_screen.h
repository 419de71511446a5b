#pragma once
// The issue menu's screen, on the kit's screen writer: the background picture, the title bar with
// the magazine's name and the issue number, the groups and items, the chosen item's description,
// the help line, and the question before leaving. Every colour is a colour/mono pair; on a
// monochrome adapter the picture is shown with monochrome attributes too.

#include <cstdint>
#include <memory>
#include <string_view>

#include "issue/menu_description.h"
#include "issue/menu_layout.h"
#include "kit/screen_writer.h"
#include "kit/window.h"

namespace issue {

inline constexpr std::string_view kMagazineName = "Lumenary";

namespace menu_colour {
inline constexpr kit::ColourPair kMagazineName{0x1E, 0x0F};  // yellow on blue
inline constexpr kit::ColourPair kTitleBar{0x1F, 0x07};
inline constexpr kit::ColourPair kHeading{0x71, 0x70};  // blue on grey
inline constexpr kit::ColourPair kItem{0x70, 0x70};
inline constexpr kit::ColourPair kChosen{0x1F, 0x0F};       // the chosen item's bar: white on blue
inline constexpr kit::ColourPair kDescription{0x30, 0x70};  // black on cyan
inline constexpr kit::ColourPair kProblem{0x3C, 0x0F};      // bright red on cyan
inline constexpr kit::ColourPair kHelpText{0x70, 0x70};
inline constexpr kit::ColourPair kHelpKey{0x74, 0x70};   // red on grey
inline constexpr kit::ColourPair kQuestion{0x4F, 0x70};  // white on red
inline constexpr kit::ColourPair kQuestionKey{0x4E, 0x70};
}  // namespace menu_colour

// Rows and columns of the fixed parts (1-based).
namespace menu_place {
inline constexpr int kTitleRow = 1;
inline constexpr int kDescriptionRow = 23;
inline constexpr int kDescriptionColumn = 5;
inline constexpr int kDescriptionWidth = 71;
inline constexpr int kHelpRow = 25;
inline constexpr kit::Rect kQuestionBox{10, 22, 14, 59};
inline constexpr int kAnswerRow = 13;
inline constexpr int kYesColumn = 29;  // " Y  Yes "
inline constexpr int kNoColumn = 44;   // " N  No  "
inline constexpr int kAnswerWidth = 8;
}  // namespace menu_place

class MenuScreen {
 public:
  explicit MenuScreen(pc::ProgramMachine& machine) : machine_(machine), screen_(machine) {}

  // The writer, for the video mode and the cursor.
  kit::ScreenWriter& writer() { return screen_; }

  // The whole menu with `chosen` (an index into layout.items) highlighted; `problem` replaces the
  // chosen item's description when it is not empty.
  void Draw(const MenuDescription& menu, const MenuLayout& layout, uint8_t issue_number, int chosen,
            std::string_view problem = {});
  // Moves the highlight and the description without drawing the rest again.
  void Choose(const MenuDescription& menu, const MenuLayout& layout, int previous, int chosen);
  // The question before leaving, in a window over the menu; CloseQuestion puts the menu back.
  void OpenQuestion();
  void CloseQuestion() { question_.reset(); }
  // One line of text across the help row, over whatever the screen shows.
  void DrawNotice(std::string_view text);

 private:
  void ShowPicture();
  void Put(int row, int column, std::string_view text, kit::ColourPair colour, int width = 0);
  void DrawItem(const MenuDescription& menu, const PlacedItem& item, bool chosen);
  void DrawDescription(std::string_view text, kit::ColourPair colour);

  pc::ProgramMachine& machine_;
  kit::ScreenWriter screen_;
  std::unique_ptr<kit::Window> question_;
};

}  // namespace issue
