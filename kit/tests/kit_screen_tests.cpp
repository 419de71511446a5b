// The screen writer and windows in the headless PC.
#include <gtest/gtest.h>

#include <array>
#include <span>

#include "kit/keyboard.h"
#include "kit/screen_writer.h"
#include "kit/tests/kit_fixture.h"
#include "kit/window.h"
#include "tests/support/screen_file.h"

namespace kit {
namespace {

using ScreenTest = KitTest;

TEST_F(ScreenTest, WritesFillsCentresAndFramesAtOneBasedRowsAndColumns) {
  pc::HeadlessPc& pc = Run([](pc::dos::ProcessContext& context) {
    ScreenWriter screen(context.machine);
    // Set before the writes, so that the check at the end shows whether one of them moved the
    // cursor.
    screen.SetCursor(3, 3);
    screen.Write(1, 1, "Lumenary", 0x13);
    // Two cells are left on row 2: wr goes there and ap to the start of row 3.
    screen.Write(2, 79, "wrap", 0x07);  // runs on into the next row
    screen.Fill(5, 10, 4, 0xDB, 0x01);
    // Eight of the ten columns are left over, four on either side, so ab starts at column 15.
    screen.WriteCentred(6, 11, 10, "ab", 0x20);
    screen.DrawFrame({8, 20, 10, 25}, kDoubleFrame, 0x1E);
    // Columns 78 to 80 take abc; the rest would lie past the screen.
    screen.Write(25, 78, "abcdef", 0x07);   // nothing past the last cell
    screen.WriteCharacters(1, 1, "LUM");    // keeps the attributes
    screen.WriteAttributes(1, 4, 2, 0x4F);  // keeps the characters
    ReadKey(context.machine);
    return 0;
  });
  EXPECT_TRUE(lumenary::testing::ScreenIs(pc.Screen(), "kit/tests/screens/writes.scr"));
  EXPECT_EQ(pc.Cursor().row, 3) << "writes do not move the cursor";
  EXPECT_EQ(pc.Cursor().column, 3);
}

TEST_F(ScreenTest, NestedWindowsBringBackEachScreenInTurn) {
  pc::HeadlessPc& pc = Run([](pc::dos::ProcessContext& context) {
    pc::ProgramMachine& machine = context.machine;
    ScreenWriter screen(machine);
    // A pattern over the whole screen shows any cell that a closing window fails to put back.
    screen.FillRect({1, 1, 25, 80}, 0xB0, 0x17);
    Window outer(screen, {5, 10, 15, 50}, 0x70, WindowFrame{kSingleFrame, 0x7F});
    outer.Open();
    screen.Write(6, 11, "outer", 0x70);
    ReadKey(machine);
    {
      // The inner window lies partly over the outer one and partly over the pattern, so closing it
      // has to bring back both.
      Window inner(screen, {10, 30, 20, 60}, 0x4F);
      inner.Open();
      screen.Write(10, 30, "inner", 0x4F);
      ReadKey(machine);
    }  // closes as it goes
    ReadKey(machine);
    outer.Close();
    ReadKey(machine);
    return 0;
  });
  EXPECT_EQ(pc.Character(5, 10), 0xDA);
  EXPECT_EQ(pc.Attribute(5, 10), 0x7F);
  EXPECT_EQ(pc.Text(6, 11, 6), "outer ");
  EXPECT_EQ(pc.Attribute(7, 11), 0x70);
  // The screen before the inner window opens, to be compared cell by cell once it has closed.
  const pc::DisplayView with_outer = pc.Screen();

  pc.Press("Enter");
  EXPECT_EQ(pc.Text(10, 30, 6), "inner ");
  EXPECT_EQ(pc.Attribute(20, 60), 0x4F);
  EXPECT_EQ(pc.Character(20, 60), ' ');

  pc.Press("Enter");
  EXPECT_EQ(pc.Screen().cells, with_outer.cells)
      << "the inner window put back the outer one and the pattern";

  pc.Press("Enter");
  for (int row = 1; row <= 25; ++row) {
    ASSERT_EQ(pc.Row(row), std::string(80, static_cast<char>(0xB0))) << "row " << row;
  }
  // Row gives characters alone, so the attribute is checked apart, at a cell both windows had
  // covered.
  EXPECT_EQ(pc.Attribute(10, 30), 0x17);
}

TEST_F(ScreenTest, AnAreaSavedIntoAFixedBufferTakesWhatTheBufferHolds) {
  pc::HeadlessPc& pc = Run([](pc::dos::ProcessContext& context) {
    ScreenWriter screen(context.machine);
    screen.Write(2, 3, "abc", 0x1E);
    screen.Write(3, 3, "def", 0x4F);
    std::array<pc::Cell, 6> buffer{};
    // A marker in the sixth cell, which the span of five does not include.
    buffer[5] = {'!', 0x70};
    screen.Save({2, 3, 3, 5}, std::span(buffer).first(5));  // the area has six cells
    EXPECT_EQ(buffer[5], (pc::Cell{'!', 0x70})) << "nothing past the buffer's end";
    // Another place of the same shape, two rows of three. The cells go row by row, so the five
    // hold abc and de, and the f is lost.
    screen.Restore({10, 1, 11, 3}, std::span(buffer).first(5));
    ReadKey(context.machine);
    return 0;
  });
  EXPECT_EQ(pc.Text(10, 1, 3), "abc");
  EXPECT_EQ(pc.Attribute(10, 1), 0x1E);
  EXPECT_EQ(pc.Text(11, 1, 3), "de ") << "the sixth cell was not saved, so none is put back";
  EXPECT_EQ(pc.Attribute(11, 2), 0x4F);
}

struct CentringCase {
  int column, width, length, starts_at;
};

TEST(Centring, ATextStartsHalfTheRoomLeftOverOnRoundingDown) {
  const CentringCase cases[] = {
      {11, 10, 2, 15},   // four columns either side
      {1, 10, 3, 4},     // three on the left, four on the right
      {6, 73, 73, 6},    // a text as wide as the field
      {16, 48, 58, 11},  // longer than the field: five columns out on either side
      {16, 48, 57, 11},  // out by nine: five on the left
  };
  for (const CentringCase& c : cases) {
    // The start is column + (width - length) / 2, rounded down for negative room too: 48 - 57 is
    // -9, which halves to -5 and gives 11. Plain integer division would cut it to -4 and give 12.
    EXPECT_EQ(CentredColumn(c.column, c.width, c.length), c.starts_at)
        << "width " << c.width << ", length " << c.length;
  }
  // Of three spaces left over, one goes to the left and two to the right.
  EXPECT_EQ(Centred("abc", 6), " abc  ");
  EXPECT_EQ(Centred("abcdef", 4), "abcd") << "cut to the field";
  EXPECT_EQ(Centred("abc", -1), "");
}

TEST_F(ScreenTest, ColourPairsFollowTheVideoMode) {
  std::vector<uint8_t> chosen;
  Run([&](pc::dos::ProcessContext& context) {
    ScreenWriter screen(context.machine);
    ColourPair title{0x47, 0x07};
    // Back to mode 3 at the end, so that the choice is shown to follow the present mode and not to
    // stick after mode 2.
    for (uint8_t mode : {3, 2, 3}) {
      screen.SetVideoMode(mode);
      chosen.push_back(screen.Choose(title));
    }
    return 0;
  });
  EXPECT_EQ(chosen, (std::vector<uint8_t>{0x47, 0x07, 0x47}));
}

TEST_F(ScreenTest, AMonochromeAdapterIsWrittenAtB000) {
  // Has to come before Run, which builds the PC from the configuration.
  config_.pc.machine.monochrome = true;
  pc::HeadlessPc& pc = Run([](pc::dos::ProcessContext& context) {
    ScreenWriter screen(context.machine);
    EXPECT_EQ(screen.segment(), 0xB000);
    EXPECT_TRUE(screen.monochrome());
    screen.SetRetraceWait(true);
    EXPECT_FALSE(screen.retrace_wait()) << "only colour adapters wait for the retrace";
    screen.Write(12, 40, "mono", 0x70);
    ReadKey(context.machine);
    return 0;
  });
  EXPECT_EQ(pc.Text(12, 40, 4), "mono");
  EXPECT_EQ(pc.Attribute(12, 40), 0x70);
}

TEST_F(ScreenTest, RetraceWaitStillWritesEveryCellAndLeavesInterruptsOn) {
  bool interrupts_on = false;
  pc::HeadlessPc& pc = Run([&](pc::dos::ProcessContext& context) {
    ScreenWriter screen(context.machine);
    screen.SetRetraceWait(true);
    screen.Write(3, 5, "snow-free", 0x1E);
    // Read straight after the write, while the program still runs, since writing with the retrace
    // wait must not leave interrupts off.
    interrupts_on = context.machine.InterruptsEnabled();
    ReadKey(context.machine);
    return 0;
  });
  EXPECT_EQ(pc.Text(3, 5, 9), "snow-free");
  EXPECT_TRUE(interrupts_on);
}

TEST_F(ScreenTest, CursorPlaceAndShapeGoThroughTheBios) {
  pc::HeadlessPc& pc = Run([](pc::dos::ProcessContext& context) {
    ScreenWriter screen(context.machine);
    screen.SetCursor(21, 23);
    EXPECT_EQ(screen.Cursor().row, 21);
    EXPECT_EQ(screen.Cursor().column, 23);
    screen.SetCursorShape({0, 7});
    EXPECT_EQ(screen.CursorShape().first, 0);
    // Holds the program while the test looks at the block cursor; the Enter lets it go on to hide
    // it.
    ReadKey(context.machine);
    screen.HideCursor();
    ReadKey(context.machine);
    return 0;
  });
  EXPECT_EQ(pc.Cursor().row, 21);
  EXPECT_EQ(pc.Cursor().column, 23);
  EXPECT_EQ(pc.Screen().cursor_shape, pc::CursorShape::kBlock);
  pc.Press("Enter");
  EXPECT_FALSE(pc.Screen().cursor_visible);
}

}  // namespace
}  // namespace kit
