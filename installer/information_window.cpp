/*
 * Shows facts about catalogue entries in a pop-up window, one entry per pick. InformationLoop
 * passes the index from PickProgram to ShowProgramInfo and ends when the pick is 0.
 * ShowProgramInfo opens the window, draws the headings and boxes, has WriteFacts and WriteFiles
 * fill them from the same entry, then waits for a key or button. The title goes to the red bar,
 * which lies outside the window and so has to be restored separately.
 */
#include "installer/information_window.h"

#include <algorithm>
#include <string>

#include "installer/boxes.h"
#include "installer/main_screen.h"
#include "installer/program_facts.h"
#include "installer/program_list.h"
#include "installer/screen_layout.h"
#include "kit/input.h"
#include "kit/window.h"

namespace installer {

namespace {
constexpr kit::Rect kWindowArea{.top = 5, .left = 14, .bottom = 22, .right = 78};
constexpr int kLabelColumn = 16;
constexpr int kValueColumn = 28;
constexpr pc::Point kFilesTopLeft{.row = 7, .column = 50};
// Names below the window's last row would be left on the screen when it closes.
constexpr int kMostFilesShown = 12;

void WriteFacts(kit::ScreenWriter& screen, const ProgramEntry& entry) {
  const std::pair<const char*, std::string> lines[] = {
      {"Main File :", entry.name},
      {"     Size :", std::to_string(entry.size)},
      {" Graphics :", GraphicsText(entry.graphics_flags)},
      {"    Input :", InputText(entry.io_flags)},
      {"   Output :", OutputText(entry.io_flags)},
  };
  int row = 9;
  for (const auto& [label, value] : lines) {
    screen.Write(row, kLabelColumn, label, colour::kPanel);
    screen.Write(row, kValueColumn, value, colour::kValue);
    ++row;
  }
}

void WriteFiles(kit::ScreenWriter& screen, const ProgramEntry& entry) {
  // With the full 12 files, the names take rows 9 to 20 and the box, 12 + 4 = 16 rows from row 7,
  // ends on row 22, the window's last row.
  const int count = std::min<int>(static_cast<int>(entry.associated_files.size()), kMostFilesShown);
  if (count == 0) {
    RaisedBox(screen, kFilesTopLeft, 21, 3, colour::kLight, colour::kPanel);
    screen.Write(8, 55, "No Files", colour::kPanel);
    return;
  }
  RaisedBox(screen, kFilesTopLeft, 25, count + 4, colour::kLight, colour::kPanel);
  for (int i = 0; i < count; ++i)
    screen.Write(9 + i, 52, entry.associated_files[static_cast<size_t>(i)].name, colour::kPanel);
}
}  // namespace

void ShowProgramInfo(Session& session, int index) {
  kit::ScreenWriter& screen = session.screen;
  kit::Mouse* mouse = session.pointer();
  if (mouse) mouse->Hide();
  {
    kit::Window window(screen, kWindowArea, colour::kPanel);
    window.Open();
    screen.Write(6, 18, " \x1F File Information  \x1F ", colour::kHeading);
    screen.Write(6, 50, " \x1F Associated Files  \x1F ", colour::kHeading);
    RaisedBox(screen, {7, 15}, 27, 10, colour::kLight, colour::kPanel);
    screen.Write(kBarRow, kBarColumn, session.catalogue.Title(index), colour::kTitleBar);
    const ProgramEntry& entry = session.catalogue.Entry(index);
    WriteFacts(screen, entry);
    WriteFiles(screen, entry);
    kit::ReadKeyOrButton(session.context.machine, mouse);
    window.Close();
  }
  // The bar is row 4 and the window starts at row 5, so closing the window does not take the title
  // away.
  WriteBarCopy(screen);
  if (mouse) mouse->Show();
}

void InformationLoop(Session& session) {
  while (int index = PickProgram(session)) ShowProgramInfo(session, index);
  // PickProgram leaves the list's frame raised, even when cancelled, so the resting look must be
  // drawn here.
  DrawProgramList(session);
}

}  // namespace installer
