#pragma once
// Catalogue data and whole MENU.EXE files written byte by byte, for tests that need a catalogue
// exactly so (short, overlong, cut off) and not as a tool would make it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace installer::testing {

class CatalogueBytes {
 public:
  CatalogueBytes& Word(uint16_t value) { return Number(value, 2); }
  CatalogueBytes& Long(int32_t value) { return Number(static_cast<uint32_t>(value), 4); }
  CatalogueBytes& Byte(uint8_t value) { return Number(value, 1); }
  CatalogueBytes& String(std::string_view text) {
    bytes_.push_back(static_cast<uint8_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  // An entry's fixed part: title, name, size, disk, flags, then the associated count.
  CatalogueBytes& Entry(std::string_view title, std::string_view name, int32_t size, uint8_t disk,
                        uint8_t graphics, uint8_t io, uint16_t associated) {
    return String(title).String(name).Long(size).Byte(disk).Byte(graphics).Byte(io).Word(
        associated);
  }
  CatalogueBytes& File(std::string_view name, int32_t size) { return String(name).Long(size); }

  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  CatalogueBytes& Number(uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return *this;
  }
  std::vector<uint8_t> bytes_;
};

// A program file with the catalogue data appended, a 20-byte header after the data and the
// 4-byte trailer pointing at it.
inline std::string ShellFileWith(const std::vector<uint8_t>& data,
                                 std::string_view program = "MZ-shell") {
  std::string file(program);
  const uint32_t data_at = static_cast<uint32_t>(file.size());
  file.append(data.begin(), data.end());
  const uint32_t header_at = static_cast<uint32_t>(file.size());
  auto put = [&file](uint32_t value) {
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<char>(value >> (8 * i)));
  };
  file.append(16, 'h');
  put(data_at);
  put(header_at);
  return file;
}

}  // namespace installer::testing
