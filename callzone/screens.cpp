/*
 * Copies stored images straight into video memory and builds the full screens by laying down
 * several images in turn, with text printed over some of them through the console. The blanking
 * functions work through the console too and leave its colours changed for whatever prints next.
 */
#include "callzone/screens.h"

#include "callzone/screen_image_store.h"
#include "platform/machine/program_machine.h"

namespace callzone {

namespace {
// 25 rows of 80 cells at two bytes a cell, 4000 bytes.
constexpr uint32_t kScreenBytes = 25 * 160;
}

void DrawScreenImage(Session& session, int number) {
  ScreenImage image = StoredImage(number);
  const size_t row_bytes = size_t{image.columns} * 2;
  uint32_t destination = image.destination;
  for (int row = 0; row < image.rows; ++row, destination += 160) {
    // An image placed at offset 3840, the start of row 25, draws its first row; its second would
    // start at 4000, so the loop ends.
    if (destination >= kScreenBytes) break;
    pc::FarPtr at{session.console.video_segment(), static_cast<uint16_t>(destination)};
    session.machine.memory().WriteBlock(at, image.cells.data() + row * row_bytes, row_bytes);
  }
}

void DrawMainScreen(Session& session) {
  DrawScreenImage(session, kMainMenuImage);
  DrawScreenImage(session, kMainKeyLineImage);
  DrawScreenImage(session, kInfoPanelImage);
  Console& console = session.console;
  // The text comes after the images, which overwrite whatever cells they cover.
  console.SetColour(kBlack, kGrey);
  console.Locate(5, 50);
  console.Print("RizoDivez");
  console.Locate(7, 50);
  console.Print("Version 1");
}

void DrawPickScreen(Session& session) {
  DrawScreenImage(session, kMainMenuDimmedImage);
  DrawScreenImage(session, kPickKeyLineImage);
  DrawScreenImage(session, kInfoPanelImage);
}

void DrawHelpScreen(Session& session) {
  DrawScreenImage(session, kHelpMenuImage);
  DrawScreenImage(session, kHelpKeyLineImage);
  DrawScreenImage(session, kInfoPanelImage);
  session.console.SetColour(kBlack, kGrey);
  session.console.Locate(10, 45);
  session.console.Print("Choose a Help Topic");
}

void DrawHelpReadingScreen(Session& session) {
  DrawScreenImage(session, kHelpMenuDimmedImage);
  DrawScreenImage(session, kScrollKeyLineImage);
  DrawScreenImage(session, kInfoPanelImage);
}

void DrawInfoPanel(Session& session) { DrawScreenImage(session, kInfoPanelImage); }

// With left 32 and right 79, 47 cells are blanked: columns 32 to 78.
void BlankArea(Session& session, int top, int bottom, int left, int right, int foreground,
               int background) {
  Console& console = session.console;
  console.SetColour(foreground, background);
  for (int row = top; row <= bottom; ++row) {
    console.Locate(row, left);
    console.Spaces(right - left);
  }
}

// Row 10 with height 3 blanks rows 10 to 14. Foreground and background are left as the same
// colour, so set the colours again before printing text that must be seen.
void BlankBox(Session& session, int row, int column, int width, int height, int colour) {
  Console& console = session.console;
  console.HideCursor();
  console.SetColour(colour, colour);
  for (int r = row; r <= row + height + 1; ++r) {
    console.Locate(r, column);
    console.Spaces(width + 2);
  }
}

}  // namespace callzone
