/*
 * Parses a text picture into character bytes and attribute bytes in reading order.
 * ParseScreenSource goes line by line, and the current section decides how a line is read; the
 * helpers decode glyphs, strip the bars and hold both grids to one width. The legend has to come
 * before the attribute rows, since letters are looked up as each row is read. Errors are thrown as
 * SourceError.
 */
#include "tools/screen_source.h"

#include <fstream>
#include <sstream>

#include "platform/knowledge/code_page_437.h"

namespace shared::tools {

namespace {

std::vector<char32_t> DecodeUtf8(const std::string& text, const std::string& where) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = text[i];
    // The lead byte's high bits give the number of bytes that follow, or -1 if it cannot start a
    // character. The next line also refuses a sequence cut off by the end of the text.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= text.size()) throw SourceError(where + ": bad UTF-8");
    // Keeps the payload bits of the lead byte. For E2 96 88 the mask is 0x0F, leaving 2; the loop
    // then makes 0x96 and 0x2588, the full block.
    char32_t code = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(code);
    i += extra + 1;
  }
  return out;
}

std::string GridLine(const std::string& line, const std::string& where) {
  // The length test keeps a lone bar from counting as both ends. Blanks after the closing bar are
  // an error.
  if (line.size() < 2 || line.front() != '|' || line.back() != '|')
    throw SourceError(where + ": grid line must be |...|");
  return line.substr(1, line.size() - 2);
}

void CheckWidth(ScreenSource& source, size_t width, const std::string& where) {
  // The first row of either grid sets the width, and later rows of both must match it. Characters
  // are counted in glyphs, not UTF-8 bytes.
  if (source.columns == 0) source.columns = static_cast<int>(width);
  if (width == 0 || static_cast<int>(width) != source.columns)
    throw SourceError(where + ": row has wrong width");
}

}  // namespace

ScreenSource ParseScreenSource(const std::string& text, const std::string& name) {
  ScreenSource source;
  std::map<char, uint8_t>& legend = source.legend;
  std::istringstream in(text);
  std::string line, section;
  int line_number = 0, attribute_rows = 0;
  while (std::getline(in, line)) {
    ++line_number;
    // Without this, a CR LF source would have a CR after the closing bar and GridLine would refuse
    // it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string where = name + ":" + std::to_string(line_number);
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "legend" || word == "characters" || word == "attributes") {
      section = word;
    } else if (section.empty()) {
      std::string rest;
      std::getline(words >> std::ws, rest);
      // A key given twice keeps its last value.
      source.settings[word] = rest;
    } else if (section == "legend") {
      std::string hex;
      words >> hex;
      size_t used = 0;
      unsigned long value = 0;
      try {
        value = std::stoul(hex, &used, 16);
      } catch (const std::exception&) {
      }
      // A failed conversion leaves used at 0, so it is caught here, as is trailing text such as
      // 1Fg.
      if (word.size() != 1 || hex.empty() || used != hex.size() || value > 0xFF) {
        throw SourceError(where + ": legend lines are <letter> <hex attribute>");
      }
      legend[word[0]] = static_cast<uint8_t>(value);
    } else if (section == "characters") {
      std::vector<char32_t> glyphs = DecodeUtf8(GridLine(line, where), where);
      CheckWidth(source, glyphs.size(), where);
      for (char32_t glyph : glyphs) {
        auto byte = pc::GlyphToCp437(glyph);
        if (!byte)
          throw SourceError(where + ": no code page 437 character for U+" +
                            std::to_string(uint32_t{glyph}));
        source.characters.push_back(*byte);
      }
      ++source.rows;
    } else {
      std::string letters = GridLine(line, where);
      CheckWidth(source, letters.size(), where);
      for (char letter : letters) {
        auto found = legend.find(letter);
        if (found == legend.end())
          throw SourceError(where + ": letter not in legend: " + std::string(1, letter));
        source.attributes.push_back(found->second);
        // The letters are kept too, because two of them may stand for the same attribute value.
        source.letters += letter;
      }
      ++attribute_rows;
    }
  }
  if (source.rows == 0) throw SourceError(name + ": no characters grid");
  // With one shared width, equal row counts make both arrays rows x columns long.
  if (attribute_rows != source.rows)
    throw SourceError(name + ": the attributes grid must have as many rows as the characters grid");
  return source;
}

// The path doubles as the name in error messages.
ScreenSource ReadScreenSource(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(path + ": cannot open");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseScreenSource(text.str(), path);
}

}  // namespace shared::tools
