/*
 * Turns a manifest's text into program records, the records into packed bytes, and those bytes
 * into a complete program file. The three public functions are meant to run in that order, each
 * taking the result of the one before. Reader does the parsing line by line: a "program" line
 * opens a record and the lines after it fill in the newest one. Input that cannot be used throws
 * ManifestError with no partial result, while text or counts beyond the installer's tables are
 * kept whole and noted as warnings. The byte writers do not check lengths themselves but rely on
 * the limits applied while parsing.
 */
#include "tools/catalogue_manifest.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <map>
#include <optional>
#include <sstream>

#include "installer/catalogue.h"

namespace issue::tools {

namespace fs = std::filesystem;

namespace {

// This and the next two limits lead to warnings; a string over kStringLimit is an error, because
// its length could not be written.
constexpr size_t kSlots = 20;
constexpr size_t kTitleCapacity = 30;
constexpr size_t kNameCapacity = 12;
constexpr size_t kStringLimit = 255;  // a length byte

// The start of every program file of this PC: enough to be a program file, nothing more.
constexpr std::string_view kProgramFileStub = "MZ\r\nThis program runs in the Lumenary PC.\r\n";
constexpr std::string_view kHeaderTag = "Lumenary catalog";  // the 16 bytes the installer skips

// Keys are in lower case because Flags lowers each word before looking it up. The nonzero values
// are separate bits, so several words can be combined.
const std::map<std::string, uint8_t> kGraphics = {
    {"text", 0}, {"cga", 0x01}, {"ega", 0x02}, {"vga", 0x04}, {"hercules", 0x08}};
const std::map<std::string, uint8_t> kUses = {{"keyboard", 0}, {"mouse", 0x10}, {"printer", 0x01}};

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char above 7Fh may have.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Words of a line; "double quotes" keep blanks and make an empty word possible.
std::vector<std::string> Words(const std::string& line, const std::string& where) {
  std::vector<std::string> words;
  // Each turn skips one blank or takes one word. From the text "" 10 come an empty word and 10. A
  // quote opens a quoted word just at a word's start; inside an unquoted word it is an ordinary
  // character.
  for (size_t at = 0; at < line.size();) {
    if (line[at] == ' ' || line[at] == '\t') {
      ++at;
    } else if (line[at] == '"') {
      size_t close = line.find('"', at + 1);
      if (close == std::string::npos) throw ManifestError(where + ": missing closing quote");
      words.push_back(line.substr(at + 1, close - at - 1));
      at = close + 1;
    } else {
      size_t end = line.find_first_of(" \t", at);
      if (end == std::string::npos) end = line.size();
      words.push_back(line.substr(at, end - at));
      at = end;
    }
  }
  return words;
}

// Good for one Read: the result is moved out and the line count is not reset. It keeps references
// to the folders and the warnings, so both must outlive it.
class Reader {
 public:
  Reader(std::string name, const std::vector<fs::path>& folders, std::vector<std::string>& warnings)
      : name_(std::move(name)), folders_(folders), warnings_(warnings) {}

  std::vector<CatalogueProgram> Read(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      // Blank and comment lines are counted too, so that messages give the line an editor shows.
      ++line_number_;
      // getline removes the LF alone; without this a CR LF manifest would leave a CR on the last
      // word or title.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      size_t first = line.find_first_not_of(" \t");
      if (first == std::string::npos || line[first] == '#') continue;
      Line(line.substr(first));
    }
    // The surplus programs stay in the result; this is a warning and not a cut.
    if (programs_.size() > kSlots) {
      warnings_.push_back(name_ + ": " + std::to_string(programs_.size()) +
                          " programs; the installer keeps " + std::to_string(kSlots));
    }
    // A member is not moved implicitly on return, so without std::move the whole list would be
    // copied.
    return std::move(programs_);
  }

 private:
  std::string Where() const { return name_ + ":" + std::to_string(line_number_); }

  void Line(const std::string& line) {
    std::string keyword = line.substr(0, line.find_first_of(" \t"));
    // The size test guards a keyword standing alone, where starting one past its end would make
    // substr throw.
    std::string rest = keyword.size() < line.size() ? line.substr(keyword.size() + 1) : "";
    if (keyword == "program") {
      // The title is the rest of the line; quotes around it keep blanks at its ends.
      size_t start = rest.find_first_not_of(" \t");
      std::string title = start == std::string::npos ? "" : rest.substr(start);
      // At least two characters are asked for, so that a single quote mark is not taken as both
      // the opening and the closing one.
      if (title.size() >= 2 && title.front() == '"' && title.back() == '"')
        title = title.substr(1, title.size() - 2);
      // Fields not named here start at their defaults: disk 1, no flags, no files.
      programs_.push_back({.title = Checked(title, kTitleCapacity, "title")});
      return;
    }
    if (programs_.empty())
      throw ManifestError(Where() + ": '" + keyword + "' before the first 'program'");
    CatalogueProgram& program = programs_.back();
    std::vector<std::string> words = Words(rest, Where());
    if (keyword == "file") {
      if (words.size() > 2) throw ManifestError(Where() + ": file <NAME> [size]");
      // A second "file" line replaces the first, while each "with" line adds a file. "file" with
      // nothing after it is allowed and leaves an empty name of size 0.
      program.main_file = File(words);
    } else if (keyword == "with") {
      if (words.empty() || words.size() > 2) throw ManifestError(Where() + ": with <NAME> [size]");
      program.associated_files.push_back(File(words));
    } else if (keyword == "disk") {
      if (words.size() != 1 || (words[0] != "1" && words[0] != "2"))
        throw ManifestError(Where() + ": disk 1 or disk 2");
      program.disk = static_cast<uint8_t>(words[0][0] - '0');
    } else if (keyword == "graphics") {
      // The line's flags replace those of an earlier "graphics" line; they are not added to them.
      // "uses" works the same way.
      program.graphics_flags = Flags(words, kGraphics, "graphics: text, CGA, EGA, VGA or Hercules");
    } else if (keyword == "uses") {
      program.io_flags = Flags(words, kUses, "uses: keyboard, mouse or printer");
    } else {
      throw ManifestError(Where() + ": unknown keyword '" + keyword + "'");
    }
  }

  std::string Checked(const std::string& text, size_t capacity, const char* what) {
    // PutString writes the length in one byte, so a longer text has to stop here. Between the
    // capacity and 255 the text is kept uncut: a title of 40 characters gives a warning and all 40
    // are written.
    if (text.size() > kStringLimit)
      throw ManifestError(Where() + ": a " + std::string(what) + " holds at most 255 characters");
    if (text.size() > capacity) {
      warnings_.push_back(Where() + ": " + what + " longer than " + std::to_string(capacity) +
                          " characters: " + text);
    }
    return text;
  }

  uint8_t Flags(const std::vector<std::string>& words, const std::map<std::string, uint8_t>& names,
                const char* usage) {
    uint8_t flags = 0;
    for (const std::string& word : words) {
      auto found = names.find(Lower(word));
      if (found == names.end()) throw ManifestError(Where() + ": " + usage);
      // "CGA VGA" gives 01h | 04h = 05h. A word that stands for 0, such as "text", is accepted and
      // sets no bit, and no words at all give 0.
      flags |= found->second;
    }
    return flags;
  }

  CatalogueFile File(const std::vector<std::string>& words) {
    CatalogueFile file;
    if (words.empty()) return file;  // an empty name, size 0
    file.name = Checked(words[0], kNameCapacity, "file name");
    if (words.size() == 2) {
      int64_t size = 0;
      // Parsing into 64 bits lets 2147483648 be read and then refused by the range test. The end
      // is compared too, because from_chars stops without an error at the first character that is
      // not a digit: "12k" would otherwise pass as 12.
      auto [end, error] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), size);
      if (error != std::errc() || end != words[1].data() + words[1].size() || size < 0 ||
          size > INT32_MAX) {
        throw ManifestError(Where() + ": a size is a number of bytes up to 2147483647");
      }
      file.size = static_cast<int32_t>(size);
      return file;
    }
    std::optional<uintmax_t> size = FoundSize(file.name);
    if (!size)
      throw ManifestError(Where() + ": no size given, and no file " + file.name +
                          " on the issue's disks to take it from");
    // The size has to be tested before the cast, which would turn a larger one into a wrong
    // number.
    if (*size > INT32_MAX)
      throw ManifestError(Where() + ": " + file.name + " is larger than 2 GiB");
    file.size = static_cast<int32_t>(*size);
    return file;
  }

  std::optional<uintmax_t> FoundSize(const std::string& file_name) const {
    std::string wanted = Lower(file_name);
    // Folders are searched in order and the first match wins. Opening with an error code makes a
    // folder that cannot be read look empty, so the search goes on to the next.
    for (const fs::path& folder : folders_) {
      std::error_code error;
      for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (Lower(entry.path().filename().string()) == wanted && entry.is_regular_file())
          return entry.file_size();
      }
    }
    return std::nullopt;
  }

  std::string name_;
  const std::vector<fs::path>& folders_;
  std::vector<std::string>& warnings_;
  std::vector<CatalogueProgram> programs_;
  int line_number_ = 0;
};

void PutNumber(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  // Lowest byte first: 300 in two bytes is 2Ch 01h.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutString(std::vector<uint8_t>& out, const std::string& text) {
  // A text over 255 bytes would get a wrong length here and shift everything after it; Checked
  // keeps such texts out of parsed programs.
  out.push_back(static_cast<uint8_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

std::vector<CatalogueProgram> ParseManifest(const std::string& text, const std::string& name,
                                            const std::vector<fs::path>& folders,
                                            std::vector<std::string>& warnings) {
  return Reader(name, folders, warnings).Read(text);
}

// The order and widths of the fields are the format itself, with no markers between them, so a
// change here needs the same change in the reader. No programs give two zero bytes. One program
// titled "A" with main file "B.EXE" and no others takes 2 + 2 + 6 + 4 + 3 + 2 = 19 bytes.
std::vector<uint8_t> CatalogueData(const std::vector<CatalogueProgram>& programs) {
  std::vector<uint8_t> out;
  PutNumber(out, static_cast<uint32_t>(programs.size()), 2);
  for (const CatalogueProgram& program : programs) {
    PutString(out, program.title);
    PutString(out, program.main_file.name);
    PutNumber(out, static_cast<uint32_t>(program.main_file.size), 4);
    out.push_back(program.disk);
    out.push_back(program.graphics_flags);
    out.push_back(program.io_flags);
    PutNumber(out, static_cast<uint32_t>(program.associated_files.size()), 2);
    for (const CatalogueFile& file : program.associated_files) {
      PutString(out, file.name);
      PutNumber(out, static_cast<uint32_t>(file.size), 4);
    }
  }
  if (out.size() > installer::kMaxCatalogueData)
    throw ManifestError("the catalogue data take " + std::to_string(out.size()) +
                        " bytes; the installer reads at most " +
                        std::to_string(installer::kMaxCatalogueData));
  return out;
}

std::vector<uint8_t> ShellProgramFile(const std::vector<uint8_t>& data) {
  // Laid out at its final length and copied into (GCC 12 sees overflows in appending inserts here).
  const size_t data_at = kProgramFileStub.size(), header_at = data_at + data.size();
  // Positions count from the start of the file. The stub is 43 bytes, so with 100 bytes of data
  // the data start at 43 and the header at 143, and the two numbers appended below bring the file
  // to 167 bytes.
  std::vector<uint8_t> file(header_at + kHeaderTag.size());
  std::copy(kProgramFileStub.begin(), kProgramFileStub.end(), file.begin());
  std::copy(data.begin(), data.end(), file.begin() + static_cast<ptrdiff_t>(data_at));
  std::copy(kHeaderTag.begin(), kHeaderTag.end(), file.begin() + static_cast<ptrdiff_t>(header_at));
  // These two writes must stay in this order: the first completes the 20-byte header, the second
  // is the trailer, found by going back 4 bytes from the end of the file.
  PutNumber(file, static_cast<uint32_t>(data_at), 4);
  PutNumber(file, static_cast<uint32_t>(header_at), 4);
  return file;
}

}  // namespace issue::tools
