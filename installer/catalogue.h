#pragma once
// The issue catalogue: which programs the issue holds, the files of each, their sizes and the issue
// disk they lie on. It comes appended to the issue shell's program file and is read once at
// start-up into fixed tables that live for the whole run.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace installer {

// One file that a program needs beside its main file.
struct AssociatedFile {
  std::string name;  // DOS 8.3 name, at most 12 characters
  int32_t size = 0;
};

// One program of the issue, as the catalogue describes it.
struct ProgramEntry {
  std::string name;  // the main file's DOS name, at most 12 characters
  int32_t size = 0;
  uint8_t disk = 1;            // issue disk 1 or 2, for the main file and every associated file
  uint8_t graphics_flags = 0;  // bit 0 CGA, bit 1 EGA, bit 2 VGA, bit 3 Hercules; 0 text only
  uint8_t io_flags = 0;        // bit 4 mouse (else keyboard), bit 0 printer
  std::vector<AssociatedFile> associated_files;
};

inline constexpr uint8_t kUsesMouse = 0x10;
inline constexpr uint8_t kUsesPrinter = 0x01;

// The catalogue tables. Entries are numbered from 1 as the catalogue counts them; the first two
// are installed with the issue but never offered in the program list.
class Catalogue {
 public:
  static constexpr int kSlots = 20;
  static constexpr size_t kTitleCapacity = 30;
  static constexpr size_t kNameCapacity = 12;
  static constexpr int kFirstOffered = 3;

  int ProgramCount() const { return static_cast<int>(entries_.size()); }
  // index: 1 to ProgramCount().
  const std::string& Title(int index) const { return titles_.at(static_cast<size_t>(index - 1)); }
  const ProgramEntry& Entry(int index) const { return entries_.at(static_cast<size_t>(index - 1)); }

  void Add(std::string title, ProgramEntry entry);

 private:
  std::vector<std::string> titles_;
  std::vector<ProgramEntry> entries_;
};

// The data stretch is read in one piece into one memory block, which can hold at most this much;
// the catalogue tool refuses to write more.
inline constexpr uint32_t kMaxCatalogueData = 65520;

// Parses the catalogue data (from the data position to the end of the file). Bytes after the
// last entry are ignored, and so are entries beyond the 20 slots; titles and names longer than
// their capacity are cut to it (the cursor still moves past the whole string). Empty when a
// count, a string or a number runs past the end of the data.
std::optional<Catalogue> ParseCatalogue(std::span<const uint8_t> data);

// Whether a catalogue file name may be used to build a path: no drive, no path separator and no
// "..", so that it cannot reach outside the folder it is copied from or to, and no device name
// (CON, AUX, NUL, PRN, CLOCK$, COM1-9, LPT1-9, with any extension), which DOS would open instead
// of a file.
bool IsPlainFileName(std::string_view name);

}  // namespace installer
