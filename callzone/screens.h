#pragma once
// Drawing the stored screen images and the screens built from them, and blanking parts of the
// screen through the console.

#include "callzone/session.h"

namespace callzone {

// Image numbers in the store.
enum ImageNumber : int {
  kTitleScreenImage = 0,
  kTitleBarImage = 2,
  kMainMenuImage = 3,
  kInfoPanelImage = 4,
  kMainKeyLineImage = 5,
  kMainMenuDimmedImage = 6,
  kPickKeyLineImage = 7,
  kContinueLineImage = 8,
  kUtilitiesMenuImage = 9,
  kUtilitiesMenuDimmedImage = 10,
  kHelpMenuImage = 11,
  kHelpKeyLineImage = 12,
  kHelpMenuDimmedImage = 13,
  kScrollKeyLineImage = 14,
};

// The last column inside the information panel's frame: texts from the tables, which the user may
// edit to any length, are cut there rather than run over the frame and round onto the menu panel.
inline constexpr int kPanelLastColumn = 79;

// Copies the image cell for cell into video memory at the video segment chosen at start; rows that
// would fall below row 25 are not drawn. The cursor does not move.
void DrawScreenImage(Session& session, int number);

void DrawMainScreen(Session& session);
void DrawPickScreen(Session& session);
void DrawHelpScreen(Session& session);
void DrawHelpReadingScreen(Session& session);
void DrawInfoPanel(Session& session);

// Blanks right - left cells from column left on every row from top to bottom (column right itself
// is not touched); the colours stay set.
void BlankArea(Session& session, int top, int bottom, int left, int right, int foreground,
               int background);
// Hides the cursor and blanks width + 2 columns by height + 2 rows from row, column in one colour.
void BlankBox(Session& session, int row, int column, int width, int height, int colour);

}  // namespace callzone
