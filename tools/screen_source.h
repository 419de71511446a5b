#pragma once
// Readable screen sources, the form in which this project keeps its stored pictures: the
// characters as code page 437 glyphs (UTF-8) and the attributes as letters of a legend, each a
// grid between bars, one line per row.
//
//   # comment
//   <key> <values...>          anything before the legend, given back to the tool as it stands
//   legend
//     <letter> <hex attribute>  <what it is>
//   characters
//   |<glyphs>|
//   attributes
//   |<letters>|
//
// Host code for build-time tools; the programs never read sources.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace shared::tools {

// A source that cannot be read; the message names the file and line.
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScreenSource {
  int rows = 0;
  int columns = 0;
  std::vector<uint8_t> characters;  // rows x columns in reading order
  std::vector<uint8_t> attributes;
  std::string letters;                          // the attribute grid's letters, as written
  std::map<char, uint8_t> legend;               // letter -> attribute, as the legend names them
  std::map<std::string, std::string> settings;  // key lines before the legend: key -> the rest
};

// Both grids must be present, of the same size, every row as wide as the first.
ScreenSource ParseScreenSource(const std::string& text, const std::string& name);
ScreenSource ReadScreenSource(const std::string& path);

}  // namespace shared::tools
