/*
 * Draws the list of offered programs and runs the picking loop over it. Each round highlights the
 * current title, waits in ReadMenuInput, puts the title back to the plain colour and then acts on
 * the input. PickProgram writes only the current title, so DrawProgramList must have put the
 * others on the screen before. The pick lives in the session's state and carries over to the next
 * call.
 */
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
std::optional<int> EntryAt(const Session& session, pc::Point cell) {
  // The reverse of WriteTitle's row: a click on row 9 is entry 3.
  const int index = cell.row - kListRowOffset;
  if (cell.column < kListClickFirst || cell.column > kListClickLast) return std::nullopt;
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
  // The kept pick is checked against the catalogue, so Title is not asked for an entry outside the
  // offered range.
  if (pick < Catalogue::kFirstOffered || pick > count) pick = Catalogue::kFirstOffered;
  std::optional<int> result;
  while (!result) {
    {
      kit::PointerHidden hidden(session.pointer());
      WriteTitle(session, pick, colour::kHighlight);
    }
    kit::KeyOrMouse in = ReadMenuInput(session);
    // Done before the pick can change and before any return, so no title is left highlighted.
    // ReadMenuInput has already hidden the pointer.
    WriteTitle(session, pick, colour::kPanel);
    const kit::Key key = in.key;
    if (key == kit::key::kTab || key == kit::key::kDown) {
      // Wraps within the offered entries, so the hidden ones before kFirstOffered are never
      // reached.
      pick = pick == count ? Catalogue::kFirstOffered : pick + 1;
    } else if (key == kit::key::kUp) {
      pick = pick == Catalogue::kFirstOffered ? count : pick - 1;
    } else if (key == kit::key::kEnter) {
      result = pick;
    } else if (key == kit::key::kEsc || key == kit::mouse_code::kRightPressed) {
      // 0 can stand for a cancel because it lies below kFirstOffered and is no entry on offer.
      result = 0;
    } else if (in.cell) {  // the left button
      if (std::optional<int> clicked = EntryAt(session, *in.cell)) {
        pick = *clicked;
        result = pick;
      } else if (OnExitSpot(*in.cell)) {
        result = 0;
      }
    }
  }
  if (*result == 0) pick = Catalogue::kFirstOffered;
  return *result;
}

}  // namespace installer
