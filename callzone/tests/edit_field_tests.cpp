// The numeric entry field, driven through the area-code question (row 12, column 64, width 3).
#include "callzone/tests/callzone_fixture.h"

namespace callzone {
namespace {

// Leaves the question open with its field empty, so what a test types goes into the field.
class EditFieldTest : public CallzoneTest {
 protected:
  void SetUp() override {
    CallzoneTest::SetUp();
    StartAtMainMenu();
    Type("a");
  }
};

TEST_F(EditFieldTest, FillsToWidthRefusesMoreAndBackspaceRemovesAtOnce) {
  Type("2");
  EXPECT_TEXT(12, 64, "2_");
  EXPECT_EQ(Attr(12, 64), 0x0F);
  // 0x8F is the field's 0x0F with the top bit set, which is the blink bit of a text attribute.
  EXPECT_EQ(Attr(12, 65), 0x8F) << "the mark blinks";
  Type("1");
  EXPECT_TEXT(12, 64, "21_");
  Type("2");
  EXPECT_TEXT(12, 64, "212");
  // Earlier tones are dropped here so that the one left belongs to the refused fourth digit.
  ClearTones();
  Type("5");
  EXPECT_EQ(Tones(), std::vector<uint32_t>{400});
  EXPECT_TEXT(12, 64, "212");
  Press("Backspace");
  EXPECT_TEXT(12, 64, "21_");
  Type("2\r");
  EXPECT_TEXT(6, 32, "Area Code 212 serves");
}

TEST_F(EditFieldTest, RefusesLettersAndExtendedKeysTakesTheMinusSign) {
  ClearTones();
  Type("q");
  Press("F1");
  EXPECT_EQ(Tones(), (std::vector<uint32_t>{400, 400}));
  // The mark still stands in the first column, so neither key entered anything.
  EXPECT_EQ(Char(12, 64), '_');
  Type("-");
  EXPECT_TEXT(12, 64, "-_");
}

TEST_F(EditFieldTest, EnterInAnEmptyFieldGivesAnEmptyEntry) {
  Type("\r");
  EXPECT_TEXT(12, 37, " is not a current Area Code number.");
  EXPECT_TRUE(RowIsBlank(12, 32, 36, 0x07)) << "the empty entry shows nothing";
}

}  // namespace
}  // namespace callzone
