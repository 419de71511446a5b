/*
 * Checks the text a note, a settings record and a note's file name turn into, and what is read
 * back from them. Notes go through FormatNote and ParseNote, or through a NoteReader that is fed
 * pieces until it wants no more and is then finished. The settings cases feed damaged or foreign
 * records to ParseSettings and expect a usable prefix and number from each. No test touches a
 * disk: the bytes are strings built in the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quickjot/note_format.h"

namespace quickjot {
namespace {

TEST(NoteFile, OneLineNoteIsEightyEightBytes) {
  NoteBuffer note;
  SetText(note.description, "abc");
  SetText(note.lines[0], "xyz");
  std::string bytes = FormatNote(note);
  // The description and the first line take 3 characters plus CR LF each, 10 bytes together. The
  // other 39 lines are still written as bare line ends, 78 bytes, which makes 88.
  std::string expected = "abc\r\nxyz\r\n";
  for (int i = 0; i < 39; ++i) expected += "\r\n";
  EXPECT_EQ(bytes.size(), 88u);
  EXPECT_EQ(bytes, expected);
}

TEST(NoteFile, ReadsBackWhatItWrote) {
  NoteBuffer note;
  SetText(note.description, "Shopping list");
  // The samples are ones a careless reader would alter: trailing spaces, a line of 73 characters,
  // a tab, and text in the very last line with empty lines before it.
  SetText(note.lines[0], "milk  ");
  SetText(note.lines[17], std::string(73, 'x'));
  SetText(note.lines[39], "last\tline");
  NoteBuffer read;
  ParseNote(FormatNote(note), read);
  EXPECT_EQ(TextOf(read.description), "Shopping list");
  for (int i = 0; i < kNoteLines; ++i) EXPECT_EQ(TextOf(read.lines[i]), TextOf(note.lines[i])) << i;
}

TEST(NoteFile, ShortFileLeavesMissingLinesEmptyAndCtrlZEndsIt) {
  NoteBuffer note;
  // The escape \x1A ends at the "t" because that is no hex digit; a following word that began with
  // a to f would be drawn into the escape.
  ParseNote("desc\r\none\r\ntwo\x1Athree\r\n", note);
  EXPECT_EQ(TextOf(note.description), "desc");
  EXPECT_EQ(TextOf(note.lines[0]), "one");
  EXPECT_EQ(TextOf(note.lines[1]), "two");
  for (int i = 2; i < kNoteLines; ++i) EXPECT_EQ(TextLength(note.lines[i]), 0) << i;
}

TEST(NoteFile, OverlongLinesFromAnotherProgramAreCutNotCarriedOn) {
  std::string bytes = std::string(100, 'd') + "\r\n" + std::string(200, 'a') + "\r\nnext\r\n";
  NoteBuffer note;
  ParseNote(bytes, note);
  EXPECT_EQ(TextOf(note.description), std::string(68, 'd'))
      << "a description read back keeps 68 characters";
  EXPECT_EQ(TextOf(note.lines[0]), std::string(kTextWidth, 'a'));
  EXPECT_EQ(TextOf(note.lines[1]), "next") << "the rest of a long line is not a line of its own";
  EXPECT_EQ(FirstLineOf(bytes), std::string(kDescriptionWidth, 'd'));
}

TEST(NoteFile, LongFileGivesItsFortyOneLinesReadInPiecesOfAnySize) {
  // 40 lines of 600 characters: far more than a note holds, as another program may write it.
  std::string bytes = "big\r\n";
  std::vector<std::string> lines;
  for (int i = 0; i < kNoteLines; ++i) {
    lines.push_back("line " + std::to_string(i) + " " + std::string(600, 'x'));
    bytes += lines.back() + "\r\n";
  }
  bytes += "beyond the note\r\n";
  // Pieces of 1 split every CR LF pair between two calls, while the last size hands over the whole
  // file at once, so a single Take must both fill the note and report that it is complete.
  for (size_t piece : {size_t{1}, size_t{73}, size_t{74}, size_t{512}, bytes.size()}) {
    NoteBuffer note;
    NoteReader reader(note);
    bool wants_more = true;
    for (size_t at = 0; at < bytes.size() && wants_more; at += piece) {
      wants_more = reader.Take(std::string_view(bytes).substr(at, piece));
    }
    EXPECT_FALSE(wants_more) << "the note is complete before the file ends; pieces of " << piece;
    reader.Finish();
    EXPECT_EQ(TextOf(note.description), "big");
    for (int i = 0; i < kNoteLines; ++i) {
      EXPECT_EQ(TextOf(note.lines[i]), lines[i].substr(0, kTextWidth))
          << i << ", pieces of " << piece;
    }
  }
}

TEST(Settings, FreshRecordIsPrefixBlankNumberWithoutLineEnd) {
  EXPECT_EQ(FormatSettings(NoteSettings{}), "QJ 0");
  NoteSettings settings;
  SetText(settings.prefix, "MEMO");
  settings.lastNumber = 12;
  EXPECT_EQ(FormatSettings(settings), "MEMO 12");
}

struct SettingsCase {
  const char* bytes;
  const char* prefix;
  int last_number;
};

class SettingsRecords : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsRecords, AreReadSafely) {
  NoteSettings settings = ParseSettings(GetParam().bytes);
  EXPECT_EQ(TextOf(settings.prefix), GetParam().prefix);
  EXPECT_EQ(settings.lastNumber, GetParam().last_number);
}

// A prefix that is refused becomes QJ, but the number after it still counts: "A\B 5" gives QJ and
// 5. Numbers are held to 0 through 32767, so -4 becomes 0, and an empty record gives QJ and 0.
// Octal 017 is 8 + 7 = 15.
INSTANTIATE_TEST_SUITE_P(
    Records, SettingsRecords,
    ::testing::Values(SettingsCase{"QJ 0", "QJ", 0}, SettingsCase{"MEMO 41", "MEMO", 41},
                      SettingsCase{"  AB\r\n 017", "AB", 15},  // "%i": a leading 0 is octal
                      SettingsCase{"AB 0x1F", "AB", 31},
                      SettingsCase{"TOOLONGX 5", "QJ", 5},   // 8 characters do not fit
                      SettingsCase{"..\\..\\X 5", "QJ", 5},  // would leave the directory
                      SettingsCase{"A\\B 5", "QJ", 5}, SettingsCase{"C:X 5", "QJ", 5},
                      SettingsCase{"A.B 5", "QJ", 5},
                      SettingsCase{"QJ 99999", "QJ", 32767},  // never wraps to negative
                      SettingsCase{"QJ -4", "QJ", 0}, SettingsCase{"", "QJ", 0}));

TEST(NoteNames, NumberComesFromTheDigitsAfterThePrefix) {
  NoteSettings settings;
  EXPECT_EQ(NoteFileName(settings, 12), "QJ12.NOT");
  EXPECT_EQ(NoteNumberOf("QJ12.NOT", "QJ"), std::optional<int16_t>(12));
  EXPECT_EQ(NoteNumberOf("QJ7.NOT", "QJ"), std::optional<int16_t>(7));
  EXPECT_EQ(NoteNumberOf("QJX1.NOT", "QJ"), std::nullopt);
  EXPECT_EQ(NoteNumberOf("QJ.NOT", "QJ"), std::nullopt);
  // 99999 does not fit an int16_t. Here it means "not a note", whereas the settings record holds
  // the same number down to 32767.
  EXPECT_EQ(NoteNumberOf("QJ99999.NOT", "QJ"), std::nullopt);
  // Only a name the number gives back: QJ007.NOT is not note 7, whose file is QJ7.NOT.
  EXPECT_EQ(NoteNumberOf("QJ007.NOT", "QJ"), std::nullopt);
  EXPECT_EQ(NoteNumberOf("QJ0.NOT", "QJ"), std::nullopt);
  EXPECT_EQ(NoteNumberOf("QJ10.NOT", "QJ"), std::optional<int16_t>(10));
}

}  // namespace
}  // namespace quickjot
