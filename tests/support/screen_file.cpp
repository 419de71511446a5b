/*
 * Compares a text-mode screen with an expected one read from a text source, and writes a screen
 * out in that same layout. ScreenIs splits the screen into a character plane and an attribute
 * plane, gives the cells left open their expected values, and reports the differing columns row by
 * row. ScreenSourceText prints both planes under a legend that ties letters to attribute values.
 * Both use Letters, which keeps the source's own letters and hands out spare ones for values the
 * legend lacks. If an environment variable names a folder, ScreenIs also saves the actual screen
 * there, whether or not it matches.
 */
#include "tests/support/screen_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/knowledge/code_page_437.h"

namespace lumenary::testing {

namespace {

constexpr int kRows = pc::DisplayView::kRows;
constexpr int kColumns = pc::DisplayView::kColumns;

// The letters a legend may use for attributes it did not name yet, in the order they are given.
constexpr std::string_view kSpareLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Attribute -> legend letter: the source's own letters first, spare ones for the rest.
class Letters {
 public:
  // The unchecked letter names no attribute: it stands for "any".
  Letters(const std::map<char, uint8_t>& legend, std::optional<char> unchecked) {
    for (auto [letter, value] : legend) {
      // If two letters share a value, the first in character order is kept: with A and B both 07,
      // a cell of 07 prints as A. B still goes into used_, as does the unchecked letter, so
      // neither is handed out again as a spare.
      if (letter != unchecked) letters_.try_emplace(value, letter);
      used_ += letter;
    }
  }
  // Changes the object: the first call for an unknown attribute allots a letter, and later calls
  // return the same one. Which spare an attribute gets therefore depends on the order of the
  // calls.
  char For(uint8_t attribute) {
    auto found = letters_.find(attribute);
    if (found != letters_.end()) return found->second;
    // Stays when all 62 spare letters are taken.
    char letter = '?';
    for (char spare : kSpareLetters) {
      if (used_.find(spare) == std::string::npos) {
        letter = spare;
        break;
      }
    }
    used_ += letter;
    letters_.emplace(attribute, letter);
    added_.emplace(attribute, letter);
    return letter;
  }
  const std::map<uint8_t, char>& added() const { return added_; }

 private:
  std::map<uint8_t, char> letters_;
  // Only the letters allotted by For, so that a report can explain those the legend does not.
  std::map<uint8_t, char> added_;
  std::string used_;
};

std::string Hex(uint8_t value) {
  const char* digits = "0123456789ABCDEF";
  return {digits[value >> 4], digits[value & 0xF]};
}

// What a colour attribute looks like, for the legend's reader.
std::string Describe(uint8_t attribute, bool monochrome) {
  static const char* const kColours[16] = {
      "black",     "blue",          "green",     "cyan",       "red",         "magenta",
      "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
      "light red", "light magenta", "yellow",    "white"};
  // The background has three bits, because bit 7 means blinking. In colour, 0x1F is foreground 15
  // on background 1, "white on blue", and 0x9F is the same with ", blinking".
  const int foreground = attribute & 0x07, background = (attribute >> 4) & 0x07;
  std::string text;
  if (!monochrome) {
    text = std::string(kColours[attribute & 0xF]) + " on " + kColours[background];
  } else if (foreground == 0) {
    // A monochrome adapter knows few looks: reverse, invisible, underlined, bright and normal.
    text = background == 7 ? "reverse" : background == 0 ? "invisible" : "normal";
  } else {
    // Bit 3 is the brightness, so 0x09 reads "bright underlined".
    text = std::string(attribute & 0x08 ? "bright" : "normal") +
           (foreground == 1 ? " underlined" : "");
  }
  if (attribute & 0x80) text += ", blinking";
  return text;
}

// Gives one glyph per cell, but a glyph may take several bytes of UTF-8, so the result must not be
// indexed by column.
std::string Glyphs(const std::vector<uint8_t>& characters, size_t from, size_t count) {
  std::string text;
  for (size_t i = from; i < from + count; ++i)
    pc::AppendUtf8(text, pc::Cp437ToUnicode(characters[i]));
  return text;
}

// The letter of each cell from `from` on; a cell the source leaves open keeps its letter.
std::string LetterRow(const std::vector<uint8_t>& attributes, size_t from, size_t count,
                      Letters& letters, const shared::tools::ScreenSource& source,
                      std::optional<char> unchecked) {
  std::string text;
  for (size_t i = from; i < from + count; ++i) {
    // An open cell never reaches For, so its attribute uses up no spare letter. The size test
    // covers a source with fewer letters than the screen has cells.
    bool open = unchecked && i < source.letters.size() && source.letters[i] == *unchecked;
    text += open ? *unchecked : letters.For(attributes[i]);
  }
  return text;
}

// The letter whose cells a source leaves open (setting "unchecked <letter>"), if it names one.
std::optional<char> UncheckedLetter(const shared::tools::ScreenSource& source) {
  // An absent setting and a malformed one both give nullopt; ScreenIs looks at the setting itself
  // to tell them apart.
  auto setting = source.settings.find("unchecked");
  if (setting == source.settings.end() || setting->second.size() != 1 ||
      source.legend.count(setting->second[0]) == 0)
    return std::nullopt;
  return setting->second[0];
}

std::string Bars(const std::string& inside) { return "|" + inside + "|"; }

// One plane of one row: expected above got, a caret under each column that differs.
void ShowRow(std::ostringstream& out, int row, const char* plane, const std::string& expected,
             const std::string& got, const std::vector<int>& columns) {
  // The columns count from 1, in ascending order, with at least one present.
  out << "row " << row << " " << plane << " differ in column" << (columns.size() > 1 ? "s" : "");
  for (size_t i = 0; i < columns.size(); ++i) {
    size_t last = i;
    while (last + 1 < columns.size() && columns[last + 1] == columns[last] + 1) ++last;
    // Neighbouring columns are joined into a range: 3, 4, 5, 9 prints as "3-5, 9". Setting i to
    // the end of the run makes the loop go on with the next run.
    out << (i == 0 ? " " : ", ") << columns[i];
    if (last > i) out << "-" << columns[last];
    i = last;
  }
  std::string carets(kColumns, ' ');
  for (int column : columns) carets[column - 1] = '^';
  carets.erase(carets.find_last_not_of(' ') + 1);
  // The indent before the carets is as wide as a label plus the opening bar, so each caret stands
  // under its cell.
  out << "\n  expected " << Bars(expected) << "\n  got      " << Bars(got) << "\n            "
      << carets << "\n";
}

// Keeps the order of the cells, row after row, so a cell is found at row * kColumns + column.
std::vector<uint8_t> Plane(const pc::DisplayView& screen, bool characters) {
  std::vector<uint8_t> plane;
  plane.reserve(screen.cells.size());
  for (const pc::Cell& cell : screen.cells)
    plane.push_back(characters ? cell.character : cell.attribute);
  return plane;
}

void WriteGot(const pc::DisplayView& screen, std::string_view file,
              const shared::tools::ScreenSource& expected) {
  const char* folder = std::getenv("LUMENARY_SCREENS_GOT");
  if (folder == nullptr || *folder == '\0') return;
  // Under the same relative path, so that files of one name in two folders stay apart.
  std::filesystem::path relative(file);
  // Joining an absolute path to the folder would replace the folder, so only its file name is
  // used.
  if (relative.is_absolute()) relative = relative.filename();
  std::filesystem::path path = std::filesystem::path(folder) / relative;
  // Errors are dropped here: failing to save the screen does not change a test's result.
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  std::ofstream(path, std::ios::binary) << ScreenSourceText(screen, expected);
}

}  // namespace

std::string ScreenSourceText(const pc::DisplayView& screen,
                             const shared::tools::ScreenSource& like) {
  std::vector<uint8_t> characters = Plane(screen, true), attributes = Plane(screen, false);
  // Cells `like` leaves open stay open, with its characters in them.
  std::optional<char> unchecked;
  // The loop below indexes like.letters by screen cell, so open cells are honoured only if the
  // source has exactly one letter per cell.
  if (like.letters.size() == characters.size()) unchecked = UncheckedLetter(like);
  Letters letters(like.legend, unchecked);
  std::map<char, uint8_t> legend;  // the letters the screen uses, in their order
  for (size_t i = 0; i < characters.size(); ++i) {
    if (unchecked && like.letters[i] == *unchecked) {
      characters[i] = like.characters[i];
      legend.emplace(*unchecked, like.legend.at(*unchecked));
    } else {
      // This pass allots a letter to every checked cell before any grid is built, so LetterRow
      // only looks letters up and the legend covers all that it prints.
      legend.emplace(letters.For(attributes[i]), attributes[i]);
    }
  }
  std::string character_grid, attribute_grid;
  for (int row = 0; row < kRows; ++row) {
    size_t from = static_cast<size_t>(row) * kColumns;
    character_grid += Bars(Glyphs(characters, from, kColumns)) + "\n";
    attribute_grid += Bars(LetterRow(attributes, from, kColumns, letters, like, unchecked)) + "\n";
  }
  std::string text = unchecked ? "unchecked " + std::string(1, *unchecked) + "\n" : "";
  text += "legend\n";
  for (auto [letter, value] : legend) {
    // A line reads, for example, "  A 1F  white on blue".
    text += "  " + std::string(1, letter) + " " + Hex(value) + "  " +
            Describe(value, screen.monochrome) + "\n";
  }
  return text + "characters\n" + character_grid + "attributes\n" + attribute_grid;
}

::testing::AssertionResult ScreenIs(const pc::DisplayView& screen, std::string_view file) {
  std::filesystem::path path(file);
  // Relative names count from the source root, so the test's working directory does not matter.
  // WriteGot still receives the name as given, to keep its relative folders.
  if (path.is_relative()) path = std::filesystem::path(LUMENARY_SOURCE_ROOT) / path;
  shared::tools::ScreenSource expected;
  try {
    expected = shared::tools::ReadScreenSource(path.string());
  } catch (const shared::tools::SourceError& error) {
    // Here expected is still as default-constructed, since the read threw before the assignment.
    WriteGot(screen, file, expected);
    return ::testing::AssertionFailure() << error.what();
  }
  WriteGot(screen, file, expected);
  if (!screen.text_mode) return ::testing::AssertionFailure() << "the screen is in a graphics mode";
  // Must come before the comparison, which indexes the expected planes by positions of the full
  // screen.
  if (expected.rows != kRows || expected.columns != kColumns) {
    return ::testing::AssertionFailure()
           << file << " holds " << expected.rows << " rows of " << expected.columns
           << " columns, not the whole screen's " << kRows << " of " << kColumns;
  }
  // A malformed setting fails the test; otherwise the cells meant to stay open would be compared
  // without a word.
  if (expected.settings.count("unchecked") && !UncheckedLetter(expected))
    return ::testing::AssertionFailure() << file << ": unchecked names no letter of the legend";
  std::optional<char> unchecked = UncheckedLetter(expected);
  std::vector<uint8_t> characters = Plane(screen, true), attributes = Plane(screen, false);
  // A cell left open is taken as expected.
  for (size_t i = 0; unchecked && i < characters.size(); ++i) {
    // Copying the expected values in means the comparison below needs no special case for open
    // cells.
    if (expected.letters[i] != *unchecked) continue;
    characters[i] = expected.characters[i];
    attributes[i] = expected.attributes[i];
  }
  Letters letters(expected.legend, unchecked);
  std::ostringstream out;
  int differing_rows = 0;
  for (int row = 0; row < kRows; ++row) {
    size_t from = static_cast<size_t>(row) * kColumns;
    std::vector<int> character_columns, attribute_columns;
    for (int column = 0; column < kColumns; ++column) {
      if (characters[from + column] != expected.characters[from + column])
        character_columns.push_back(column + 1);
      // Values are compared, not letters, so two legend letters with the same value count as
      // equal.
      if (attributes[from + column] != expected.attributes[from + column])
        attribute_columns.push_back(column + 1);
    }
    if (character_columns.empty() && attribute_columns.empty()) continue;
    // Counted once, even if both planes of the row differ.
    ++differing_rows;
    if (!character_columns.empty()) {
      ShowRow(out, row + 1, "characters", Glyphs(expected.characters, from, kColumns),
              Glyphs(characters, from, kColumns), character_columns);
    }
    if (!attribute_columns.empty()) {
      // The expected row shows the source's letters as written, while the other goes through
      // Letters. Where two letters share a value the rows can differ in a column without a caret.
      ShowRow(out, row + 1, "attributes", expected.letters.substr(from, kColumns),
              LetterRow(attributes, from, kColumns, letters, expected, unchecked),
              attribute_columns);
    }
  }
  if (differing_rows == 0) return ::testing::AssertionSuccess();
  // Has to follow the row loop, which fills added(). Only rows with differing attributes ask for
  // letters, so each one listed here appears in the report.
  for (auto [value, letter] : letters.added())
    out << "letter " << letter << " (not in the legend) is " << Hex(value) << "\n";
  return ::testing::AssertionFailure()
         << "the screen differs from " << file << " in " << differing_rows << " row"
         << (differing_rows > 1 ? "s" : "") << " (rows and columns from 1):\n"
         << out.str();
}

}  // namespace lumenary::testing
