#include "platform/knowledge/code_page_437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>

namespace pc {
namespace {

TEST(Cp437, GlyphsOfTheControlCodesAndTheHighHalf) {
  const struct {
    uint8_t byte;
    char32_t glyph;
  } cases[] = {
      {0x00, U' '}, {0x01, U'☺'}, {0x03, U'♥'},      {0x0D, U'♪'}, {0x10, U'►'},
      {0x1A, U'→'}, {0x7F, U'⌂'}, {0x80, U'Ç'},      {0xB0, U'░'}, {0xB3, U'│'},
      {0xC9, U'╔'}, {0xCD, U'═'}, {0xDB, U'█'},      {0xE1, U'ß'}, {0xE6, U'µ'},
      {0xFB, U'√'}, {0xFE, U'■'}, {0xFF, U'\u00A0'}, {'A', U'A'},  {'~', U'~'},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << std::hex << int{c.byte};
}

TEST(Cp437, EveryGlyphIsNarrowAndNoneRepeats) {
  std::set<char32_t> seen;
  // Starts at 1 because 00h shows a space, the same glyph as 20h.
  for (int byte = 1; byte < 256; ++byte) {
    EXPECT_TRUE(seen.insert(Cp437ToUnicode(static_cast<uint8_t>(byte))).second) << std::hex << byte;
  }
  // wcwidth answers by the LC_CTYPE locale, so the widths need a UTF-8 one; the check for repeats
  // above has already run if this skips.
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(::wcwidth(static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(byte)))), 1)
        << std::hex << byte;
  }
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_CTYPE, "C");
}

TEST(Cp437, TypedCharactersMapBackToTheirBytes) {
  for (int byte = 0x20; byte < 256; ++byte) {
    if (byte == 0x7F) continue;
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(byte))), byte) << std::hex << byte;
  }
  EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(U'\n'), std::nullopt);
}

TEST(Cp437, AsciiStandInsArePrintable) {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = Cp437ToAscii(static_cast<uint8_t>(byte));
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << std::hex << byte;
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(c, byte);
    }
  }
  EXPECT_EQ(Cp437ToAscii(0xC9), '+');
  // The double horizontal line has a sign of its own, which keeps it apart from the single line
  // below.
  EXPECT_EQ(Cp437ToAscii(0xCD), '=');
  EXPECT_EQ(Cp437ToAscii(0xC4), '-');
  EXPECT_EQ(Cp437ToAscii(0xB3), '|');
  EXPECT_EQ(Cp437ToAscii(0xDB), '#');
  EXPECT_EQ(Cp437ToAscii(0x82), 'e');
  EXPECT_EQ(Cp437ToAscii(0x18), '^');
}

}  // namespace
}  // namespace pc
