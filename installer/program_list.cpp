#include "installer/program_list.h"

#include "installer/boxes.h"
#include "installer/menu_input.h"
#include "installer/screen_layout.h"

namespace installer {

namespace {
void WriteTitle(Session& session, int index, uint8_t attribute) {
  session.screen.Write(index + kListRowOffset, kListTextColumn, session.catalogue.Title(index),
                       attribute);
}

// The entry whose title was clicked, if any.
std::optional<int> EntryAt(const Session& session, int row, int column) {
  const int index = row - kListRowOffset;
  if (column < kListClickFirst || column > kListClickLast) return std::nullopt;
  if (index < Catalogue::kFirstOffered || index > session.catalogue.ProgramCount())
    return std::nullopt;
  return index;
}
}  // namespace

void DrawProgramList(Session& session) {
  kit::PointerHidden hidden(session.pointer());
  SunkenBox(session.screen, kListTopLeft, kListWidth, kListHeight, colour::kLight, colour::kPanel);
  for (int i = Catalogue::kFirstOffered; i <= session.catalogue.ProgramCount(); ++i)
    WriteTitle(session, i, colour::kPanel);
}

int PickProgram(Session& session) {
  const int count = session.catalogue.ProgramCount();
  {
    kit::PointerHidden hidden(session.pointer());
    RaisedBox(session.screen, kListTopLeft, kListWidth, kListHeight, colour::kLight,
              colour::kPanel);
  }
  // A catalogue that offers nothing has nothing to pick: the list is cancelled at once.
  if (count < Catalogue::kFirstOffered) return 0;
  int& pick = session.state.current_pick;
  if (pick < Catalogue::kFirstOffered || pick > count) pick = Catalogue::kFirstOffered;
  std::optional<int> result;
  while (!result) {
    {
      kit::PointerHidden hidden(session.pointer());
      WriteTitle(session, pick, colour::kHighlight);
    }
    MenuInput in = ReadMenuInput(session);
    WriteTitle(session, pick, colour::kPanel);
    switch (in.code) {
      case input::kTab:
      case input::kDown: pick = pick == count ? Catalogue::kFirstOffered : pick + 1; break;
      case input::kUp: pick = pick == Catalogue::kFirstOffered ? count : pick - 1; break;
      case input::kEnter: result = pick; break;
      case input::kEsc:
      case input::kRightButton: result = 0; break;
      case input::kLeftButton:
        if (std::optional<int> clicked = EntryAt(session, in.row, in.column)) {
          pick = *clicked;
          result = pick;
        } else if (OnExitSpot(in.row, in.column)) {
          result = 0;
        }
        break;
      default: break;
    }
  }
  if (*result == 0) pick = Catalogue::kFirstOffered;
  return *result;
}

}  // namespace installer
