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

#include "platform/frontend/terminal/cp437.h"

namespace {

constexpr int kImageCount = 15;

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
  if (auto byte = pc::terminal::GlyphToCp437(glyph)) return *byte;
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
