/*
 * Drives the interrupt 33h mouse driver with host mouse events and checks the text pointer, the
 * reported state and the event callback. The pointer is no separate layer: the driver alters the
 * character cell under it and must put that cell back when it hides or moves. Host events give row
 * and column, while the driver reports pixels at 8 per cell in both directions, x first. Tests
 * therefore compare screen cells before and after each step.
 */
#include <vector>

#include "platform/bios/tests/bios_test_fixture.h"

namespace pc {
namespace {

// Starts each test with the driver reset, two known cells on screen, and a mouse event at the
// pointer's own place. That event matters: until the user has used the mouse, showing the pointer
// draws nothing.
class BiosMouse : public BiosTest {
 protected:
  void SetUp() override {
    info = bios::MouseReset(machine);
    PutCell(12, 40, 'X', 0x07);
    PutCell(5, 10, 'Y', 0x1E);
    if (!untouched) MoveMouse({12, 40}, 0);  // the user touches the mouse where it is
  }
  bool untouched = false;
  void PutCell(int row, int column, uint8_t character, uint8_t attribute) {
    // A cell takes two bytes, character then attribute, so row 12, column 40 lies at offset (12 *
    // 80 + 40) * 2 = 2000.
    FarPtr at{0xB800, static_cast<uint16_t>((row * 80 + column) * 2)};
    machine.memory().Write8(at, character);
    machine.memory().Write8(at + 1, attribute);
  }
  Cell CellAt(int row, int column) { return machine.Display().At(row, column); }

  bios::MouseInfo info;
};

TEST_F(BiosMouse, ResetReportsTheDriverWithTheHiddenPointerInTheMiddle) {
  EXPECT_TRUE(info.installed);
  EXPECT_EQ(info.buttons, 2);
  bios::MouseStatus state = bios::MouseState(machine);
  // The middle cell, row 12 and column 40, times 8 pixels.
  EXPECT_EQ(state.x, 320);
  EXPECT_EQ(state.y, 96);
  EXPECT_EQ(state.buttons, 0);
  EXPECT_EQ(CellAt(12, 40), (Cell{'X', 0x07})) << "hidden after reset";
}

class UntouchedMouse : public BiosMouse {
 protected:
  void SetUp() override {
    // Must be set before the base SetUp, which reads it to decide whether to send the event.
    untouched = true;
    BiosMouse::SetUp();
  }
};

TEST_F(UntouchedMouse, ThePointerIsDrawnOnlyOnceTheUserUsesTheMouse) {
  // The cell is ANDed with the first mask and XORed with the second, so 0000h and 0404h replace it
  // with character 04h, attribute 04h, whatever was there.
  bios::SetTextPointer(machine, 0x0000, 0x0404);
  bios::ShowPointer(machine);
  EXPECT_EQ(CellAt(12, 40), (Cell{'X', 0x07})) << "shown, but not drawn over the text yet";
  bios::HidePointer(machine);
  bios::ShowPointer(machine);
  EXPECT_EQ(CellAt(12, 40), (Cell{'X', 0x07}));
  MoveMouse({5, 10}, 0);
  EXPECT_EQ(CellAt(5, 10), (Cell{0x04, 0x04})) << "drawn where the mouse went";
  EXPECT_EQ(CellAt(12, 40), (Cell{'X', 0x07}));
  // Reset brings back the default masks and the middle position, hence an inverted X here and not
  // 04h; no new mouse event is needed to draw it.
  bios::MouseReset(machine);
  bios::ShowPointer(machine);
  EXPECT_EQ(CellAt(12, 40), (Cell{'X', 0x70})) << "after a reset too, once used";
}

TEST_F(BiosMouse, TextPointerMasksTheCellAndHidingRestoresIt) {
  bios::SetTextPointer(machine, 0x0000, 0x0404);
  bios::ShowPointer(machine);
  EXPECT_EQ(CellAt(12, 40), (Cell{0x04, 0x04}));
  bios::HidePointer(machine);
  EXPECT_EQ(CellAt(12, 40), (Cell{'X', 0x07}));

  // The cell reads as the word 0758h: AND 77FFh leaves 0758h, XOR 7700h gives 7058h, which is X
  // with attribute 70h.
  bios::SetTextPointer(machine, 0x77FF, 0x7700);  // keep the character, invert the colours
  bios::ShowPointer(machine);
  EXPECT_EQ(CellAt(12, 40), (Cell{'X', 0x70}));
}

TEST_F(BiosMouse, ShowAndHideCount) {
  bios::SetTextPointer(machine, 0x0000, 0x0404);
  // Counting reset as -1 and visible as 0: show 0, hide -1, hide -2, show -1 is still hidden, show
  // 0 draws. One more show stays at 0, so a single hide is enough.
  bios::ShowPointer(machine);
  bios::HidePointer(machine);
  bios::HidePointer(machine);
  bios::ShowPointer(machine);
  EXPECT_EQ(CellAt(12, 40), (Cell{'X', 0x07})) << "two hides need two shows";
  bios::ShowPointer(machine);
  EXPECT_EQ(CellAt(12, 40).character, 0x04);
  bios::ShowPointer(machine);
  bios::HidePointer(machine);
  EXPECT_EQ(CellAt(12, 40), (Cell{'X', 0x07})) << "showing a shown pointer does not count up";
}

TEST_F(BiosMouse, MovingRedrawsThePointerAndReportsPixels) {
  bios::SetTextPointer(machine, 0x0000, 0x0404);
  bios::ShowPointer(machine);
  MoveMouse({5, 10}, 0x02);
  EXPECT_EQ(CellAt(12, 40), (Cell{'X', 0x07}));
  EXPECT_EQ(CellAt(5, 10), (Cell{0x04, 0x04}));
  bios::MouseStatus state = bios::MouseState(machine);
  EXPECT_EQ(state.x, 80);
  EXPECT_EQ(state.y, 40);
  EXPECT_EQ(state.buttons, 0x02);
  bios::HidePointer(machine);
  EXPECT_EQ(CellAt(5, 10), (Cell{'Y', 0x1E}));
}

TEST_F(BiosMouse, ProgramWriteOverThePointerIsNotUndone) {
  bios::SetTextPointer(machine, 0x0000, 0x0404);
  bios::ShowPointer(machine);
  // The saved X is out of date once the program has written here, so hiding must leave the new
  // cell alone.
  PutCell(12, 40, 'N', 0x4F);
  bios::HidePointer(machine);
  EXPECT_EQ(CellAt(12, 40), (Cell{'N', 0x4F}));
}

TEST_F(BiosMouse, EventHandlerGetsTheMaskedConditionsAtInterruptTime) {
  struct Call {
    uint16_t ax, bx, cx, dx;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
  FarPtr handler{0x3000, 0x0010};
  // The driver passes the condition in AX, buttons in BX, x in CX and y in DX.
  machine.Install(handler, [&](Registers& regs) {
    calls.push_back({regs.ax, regs.bx, regs.cx, regs.dx});
  });
  bios::SetMouseHandler(machine, bios::kMouseLeftPressed | bios::kMouseLeftReleased, handler);
  // Of these four events the two moves are masked out. The press at row 4, column 3 gives x 24, y
  // 32; the release at column 6 gives x 48.
  MoveMouse({4, 3}, 0);
  MoveMouse({4, 3}, 1);
  MoveMouse({4, 6}, 1);
  MoveMouse({4, 6}, 0);
  EXPECT_EQ(calls, (std::vector<Call>{{bios::kMouseLeftPressed, 1, 24, 32},
                                      {bios::kMouseLeftReleased, 0, 48, 32}}));

  // The swap hands back the old mask and address, so a program can restore them later.
  bios::MouseHandler previous = bios::SwapMouseHandler(machine, {bios::kMouseMoved, handler});
  EXPECT_EQ(previous.event_mask, bios::kMouseLeftPressed | bios::kMouseLeftReleased);
  EXPECT_EQ(previous.handler, handler);
  MoveMouse({8, 7}, 0);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls.back(), (Call{bios::kMouseMoved, 0, 56, 64}));

  bios::MouseReset(machine);
  MoveMouse({1, 1}, 0);
  EXPECT_EQ(calls.size(), 3u) << "reset removes the handler";
}

TEST_F(BiosMouse, EventsBeyondTheScreenAreClamped) {
  MoveMouse({90, 200}, 0);
  bios::MouseStatus state = bios::MouseState(machine);
  EXPECT_EQ(state.x, 79 * 8);
  EXPECT_EQ(state.y, 24 * 8);
}

TEST_F(BiosMouse, SetPositionAndRangesKeepThePointerInside) {
  // 100 / 8 is cell 12, pixel 96; 50 / 8 is cell 6, pixel 48.
  bios::SetMousePosition(machine, 100, 50);
  bios::MouseStatus state = bios::MouseState(machine);
  EXPECT_EQ(state.x, 96) << "positions are whole cells";
  EXPECT_EQ(state.y, 48);

  Registers regs;
  regs.ax = 0x0007;  // horizontal range 160-319
  // The limits come in reversed order and must still work as 160 to 319. Setting them also pulls
  // the pointer in at once, from 96 to 160.
  regs.cx = 319;
  regs.dx = 160;
  machine.Int(0x33, regs);
  EXPECT_EQ(bios::MouseState(machine).x, 160);
  // Column 70 is pixel 560, limited to 319 and then rounded down to its cell: 39 * 8 = 312.
  MoveMouse({3, 70});
  EXPECT_EQ(bios::MouseState(machine).x, 312);
}

TEST_F(BiosMouse, PressDataCountsAndClears) {
  MoveMouse({3, 2}, 1);
  MoveMouse({3, 2}, 0);
  MoveMouse({3, 4}, 1);
  Registers regs;
  regs.ax = 0x0005;
  // BX selects the button on the way in (0 is left) and returns the number of presses since the
  // last query, which resets it.
  regs.bx = 0;
  machine.Int(0x33, regs);
  EXPECT_EQ(regs.ax, 1) << "left button down now";
  EXPECT_EQ(regs.bx, 2);
  EXPECT_EQ(regs.cx, 32) << "where it was last pressed";
  regs.ax = 0x0005;
  regs.bx = 0;
  machine.Int(0x33, regs);
  EXPECT_EQ(regs.bx, 0);
}

class BiosNoMouse : public BiosTest {
 protected:
  BiosNoMouse() : BiosTest(Config()) {}
  static BiosConfig Config() {
    BiosConfig config;
    config.mouse = false;
    return config;
  }
};

TEST_F(BiosNoMouse, ResetFindsNoDriverAndEventsAreDropped) {
  EXPECT_FALSE(bios::MouseReset(machine).installed);
  MoveMouse({3, 3}, 1);
  InputEvent left;
  // Events must not pile up in the machine when no driver is there to take them.
  EXPECT_FALSE(machine.TakeMouseEvent(left));
}

}  // namespace
}  // namespace pc
