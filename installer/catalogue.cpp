#include "installer/catalogue.h"

#include <algorithm>

namespace installer {

namespace {
// Reads the packed little-endian fields one after another; any read past the end marks the
// cursor as overrun and gives zeros from then on.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> data) : data_(data) {}

  bool overrun() const { return overrun_; }

  uint32_t Number(size_t bytes) {
    if (!Have(bytes)) return 0;
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; ++i) value |= uint32_t{data_[at_ + i]} << (8 * i);
    at_ += bytes;
    return value;
  }
  uint8_t Byte() { return static_cast<uint8_t>(Number(1)); }
  uint16_t Word() { return static_cast<uint16_t>(Number(2)); }
  int32_t Long() { return static_cast<int32_t>(Number(4)); }

  // A length byte and that many characters, kept up to `capacity` of them.
  std::string String(size_t capacity) {
    size_t length = Byte();
    if (!Have(length)) return {};
    const char* first = reinterpret_cast<const char*>(data_.data() + at_);
    at_ += length;
    return std::string(first, std::min(length, capacity));
  }

 private:
  bool Have(size_t bytes) {
    if (overrun_ || data_.size() - at_ < bytes) overrun_ = true;
    return !overrun_;
  }

  std::span<const uint8_t> data_;
  size_t at_ = 0;
  bool overrun_ = false;
};
}  // namespace

void Catalogue::Add(std::string title, ProgramEntry entry) {
  titles_.push_back(std::move(title));
  entries_.push_back(std::move(entry));
}

std::optional<Catalogue> ParseCatalogue(std::span<const uint8_t> data) {
  Cursor cursor(data);
  Catalogue catalogue;
  // The tables have 20 slots; entries after them are not read at all.
  const int count = std::min<int>(cursor.Word(), Catalogue::kSlots);
  for (int i = 0; i < count && !cursor.overrun(); ++i) {
    std::string title = cursor.String(Catalogue::kTitleCapacity);
    ProgramEntry entry;
    entry.name = cursor.String(Catalogue::kNameCapacity);
    entry.size = cursor.Long();
    entry.disk = cursor.Byte();
    entry.graphics_flags = cursor.Byte();
    entry.io_flags = cursor.Byte();
    const uint16_t files = cursor.Word();
    for (uint16_t j = 0; j < files && !cursor.overrun(); ++j) {
      AssociatedFile file;
      file.name = cursor.String(Catalogue::kNameCapacity);
      file.size = cursor.Long();
      entry.associated_files.push_back(std::move(file));
    }
    catalogue.Add(std::move(title), std::move(entry));
  }
  if (cursor.overrun()) return std::nullopt;
  return catalogue;
}

namespace {
// DOS takes these names, whatever the extension and letter case, for its devices, not for files.
bool IsDeviceName(std::string_view name) {
  std::string base(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (char& c : base)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (base == "CON" || base == "AUX" || base == "NUL" || base == "PRN" || base == "CLOCK$")
    return true;
  const bool numbered = base.size() == 4 && base[3] >= '1' && base[3] <= '9';
  return numbered && (base.starts_with("LPT") || base.starts_with("COM"));
}
}  // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.find_first_of("\\/:") != std::string_view::npos) return false;
  if (name.find("..") != std::string_view::npos) return false;
  return !IsDeviceName(name);
}

}  // namespace installer
