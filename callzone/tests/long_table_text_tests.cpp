// Tables the user edited may hold texts of any length: what the lookups show of them is cut at the
// information panel's edge and never runs over its frame or round onto the menu panel.
#include "callzone/tests/callzone_fixture.h"

namespace callzone {
namespace {

constexpr uint8_t kFrame = 0xDB;

struct LongTextCase {
  const char* name;
  const char* keys;  // from the main menu
};
void PrintTo(const LongTextCase& c, std::ostream* out) { *out << c.name; }

class LongTableText : public CallzoneTest, public ::testing::WithParamInterface<LongTextCase> {
 protected:
  void SetUp() override {
    CallzoneTest::SetUp();
    std::string word(120, 'w');
    std::string words;
    for (int i = 0; i < 20; ++i) words += "word" + std::to_string(i) + " ";
    WriteFile("AREACOD1.DAT",
              "\"h\"\r\n11,\"international calling\",-5,\"NA\"\r\n"
              "212,\"" +
                  word +
                  "\",-5,\"NY\"\r\n"
                  "213,\"" +
                  words + "www\",-8,\"NY\"\r\n");
    WriteFile("STATCOD1.DAT", "\"" + word + "\",\"NY\",\"" + word + "\"\r\n");
    WriteFile("COUNCODE.DAT", "\"h\"\r\n\"" + word + "\",44,0\r\n");
  }
};

TEST_P(LongTableText, StaysInsideThePanel) {
  StartAtMainMenu();
  Type(GetParam().keys);
  int shown = 0;
  for (int row = 3; row <= 23; ++row) shown += Text(row, 32, 48).find("www") != std::string::npos;
  EXPECT_GT(shown, 0) << "the long text is shown";
  for (int row = 2; row <= 24; ++row) {
    EXPECT_EQ(Char(row, 1), kFrame) << "the menu panel's frame, row " << row;
    EXPECT_EQ(Attr(row, 1), 0x09) << "row " << row;
    EXPECT_EQ(Char(row, 80), kFrame) << "the information panel's frame, row " << row;
    EXPECT_EQ(Attr(row, 80), 0x09) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(Lookups, LongTableText,
                         ::testing::Values(LongTextCase{"ServedTextAndPlaceOfAnAreaCode", "a212\r"},
                                           LongTextCase{"ServedTextOfManyWords", "a213\r"},
                                           LongTextCase{"StateNameAndCapital", "s\r"},
                                           LongTextCase{"CountryByName", "n\r"},
                                           LongTextCase{"CountryByCode", "c44\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace callzone
