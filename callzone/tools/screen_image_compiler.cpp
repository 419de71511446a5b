// Build-time tool: turns the readable screen sources (screens/*.txt: characters as code page 437
// glyphs, attributes as legend letters) into the program's image store, a byte array of stored
// images back to back with a table of their positions, written as C++.
//
//   screen_image_compiler OUTPUT.cpp SOURCE.txt...
//
// Source layout:
//   # comment
//   image <number> <name>
//   origin <row> <column>        top-left cell on the screen, 1-based
//   size <rows> <columns>
//   legend
//     <letter> <hex attribute>  <what it is>
//   characters
//   |<columns glyphs>|           one line per row
//   attributes
//   |<columns letters>|          one line per row
// Image numbers without a source (the reserved entry 1) are stored as empty images.

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kImageCount = 15;

// Code page 437 as Unicode, for the glyphs of control codes and the upper half.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr std::array<char32_t, 128> kHighGlyphs = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

struct Failure {
  std::string message;
};

std::vector<char32_t> DecodeUtf8(const std::string& text, const std::string& where) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = text[i];
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= text.size()) throw Failure{where + ": bad UTF-8"};
    char32_t code = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(code);
    i += extra + 1;
  }
  return out;
}

uint8_t Cp437(char32_t glyph, const std::string& where) {
  if (glyph >= 0x20 && glyph < 0x7F) return static_cast<uint8_t>(glyph);
  if (glyph == 0x2302) return 0x7F;
  for (int i = 1; i < 32; ++i)
    if (kLowGlyphs[i] == glyph) return static_cast<uint8_t>(i);
  for (int i = 0; i < 128; ++i)
    if (kHighGlyphs[i] == glyph) return static_cast<uint8_t>(0x80 + i);
  throw Failure{where + ": no code page 437 character for U+" + std::to_string(static_cast<uint32_t>(glyph))};
}

struct Image {
  int number = -1;
  int row = 1, column = 1, rows = 0, columns = 0;
  std::vector<uint8_t> characters, attributes;
};

// The text between the bars of one grid line.
std::string GridLine(const std::string& line, const std::string& where) {
  if (line.size() < 2 || line.front() != '|' || line.back() != '|') throw Failure{where + ": grid line must be |...|"};
  return line.substr(1, line.size() - 2);
}

Image ReadSource(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw Failure{path + ": cannot open"};
  Image image;
  std::map<char, uint8_t> legend;
  std::string line, section;
  int line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    std::string where = path + ":" + std::to_string(line_number);
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "image") {
      words >> image.number;
    } else if (word == "origin") {
      words >> image.row >> image.column;
    } else if (word == "size") {
      words >> image.rows >> image.columns;
    } else if (word == "legend" || word == "characters" || word == "attributes") {
      section = word;
    } else if (section == "legend") {
      std::string hex;
      words >> hex;
      if (word.size() != 1 || hex.empty()) throw Failure{where + ": legend lines are <letter> <hex>"};
      legend[word[0]] = static_cast<uint8_t>(std::stoul(hex, nullptr, 16));
    } else if (section == "characters") {
      std::vector<char32_t> glyphs = DecodeUtf8(GridLine(line, where), where);
      if (static_cast<int>(glyphs.size()) != image.columns) throw Failure{where + ": row has wrong width"};
      for (char32_t g : glyphs) image.characters.push_back(Cp437(g, where));
    } else if (section == "attributes") {
      std::string letters = GridLine(line, where);
      if (static_cast<int>(letters.size()) != image.columns) throw Failure{where + ": row has wrong width"};
      for (char letter : letters) {
        auto found = legend.find(letter);
        if (found == legend.end()) throw Failure{where + ": letter not in legend: " + std::string(1, letter)};
        image.attributes.push_back(found->second);
      }
    } else {
      throw Failure{where + ": unexpected line"};
    }
  }
  size_t cells = static_cast<size_t>(image.rows) * image.columns;
  if (image.number < 0 || image.number >= kImageCount) throw Failure{path + ": image number out of range"};
  if (image.rows < 1 || image.rows > 255 || image.columns < 1 || image.columns > 80) throw Failure{path + ": bad size"};
  if (image.row < 1 || image.column < 1 || image.column + image.columns - 1 > 80) throw Failure{path + ": bad origin"};
  if (image.characters.size() != cells || image.attributes.size() != cells) throw Failure{path + ": grid has wrong height"};
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: screen_image_compiler OUTPUT.cpp SOURCE.txt...\n";
    return 2;
  }
  try {
    std::array<Image, kImageCount> images;
    for (int i = 2; i < argc; ++i) {
      Image image = ReadSource(argv[i]);
      if (images[image.number].number >= 0) throw Failure{std::string(argv[i]) + ": image number used twice"};
      images[image.number] = std::move(image);
    }
    std::vector<uint8_t> store;
    std::array<uint16_t, kImageCount> table{};
    for (int n = 0; n < kImageCount; ++n) {
      table[n] = static_cast<uint16_t>(store.size());
      const Image& image = images[n];
      uint16_t destination = 0;
      uint8_t rows = 0, columns = 0;
      if (image.number >= 0) {
        destination = static_cast<uint16_t>((image.row - 1) * 160 + (image.column - 1) * 2);
        rows = static_cast<uint8_t>(image.rows);
        columns = static_cast<uint8_t>(image.columns);
      }
      store.push_back(destination & 0xFF);
      store.push_back(destination >> 8);
      store.push_back(rows);
      store.push_back(columns);
      for (size_t c = 0; c < image.characters.size(); ++c) {
        store.push_back(image.characters[c]);
        store.push_back(image.attributes[c]);
      }
      if (store.size() > 0xFFFF) throw Failure{"image store larger than 64 KiB"};
    }
    std::ofstream out(argv[1]);
    out << "// Generated by screen_image_compiler from callzone/screens; do not edit.\n"
        << "#include \"callzone/screen_image_store.h\"\n\nnamespace callzone {\n\n"
        << "const std::array<uint8_t, " << store.size() << "> kScreenImageBytes = {";
    for (size_t i = 0; i < store.size(); ++i) {
      if (i % 20 == 0) out << "\n   ";
      char hex[8];
      std::snprintf(hex, sizeof hex, " 0x%02X,", store[i]);
      out << hex;
    }
    out << "\n};\n\nconst std::array<uint16_t, kScreenImageCount> kScreenImageTable = {";
    for (int n = 0; n < kImageCount; ++n) out << (n ? ", " : "") << table[n];
    out << "};\n\nstd::span<const uint8_t> ScreenImageStore() { return kScreenImageBytes; }\n\n"
        << "}  // namespace callzone\n";
    if (!out) throw Failure{std::string(argv[1]) + ": cannot write"};
  } catch (const Failure& failure) {
    std::cerr << "screen_image_compiler: " << failure.message << "\n";
    return 1;
  }
  return 0;
}
