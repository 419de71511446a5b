/*
 * Turns a layout file into two folders of DOS files and measures them against a floppy's room.
 * ReadLayout parses lines into DiskFile records, WriteDisks makes the bytes of each by its kind,
 * and CheckDiskSizes measures the folders themselves, so it has to run after the last file is in
 * them. Reading and writing both take the layout's path, because messages quote its line numbers
 * and text and copy sources are relative to its folder.
 */
#include "tools/issue_disks.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace lumenary::tools {

namespace fs = std::filesystem;

namespace {

// Lower case is refused, not folded, so a name has one spelling and ReadLayout can find duplicates
// by plain comparison. The cast to unsigned char matters because the cctype functions are
// undefined for negative values.
bool ValidNamePart(const std::string& part, size_t longest) {
  if (part.empty() || part.size() > longest) return false;
  for (char c : part) {
    const auto u = static_cast<unsigned char>(c);
    if (std::islower(u) ||
        !(std::isalnum(u) || std::string("!#$%&'()-@^_`{}~").find(c) != std::string::npos)) {
      return false;
    }
  }
  return true;
}

// Splits at the first dot. A second one lands in the extension, where a dot is not allowed, so
// A.B.C fails; README. fails too, because its extension is empty.
bool ValidDosName(const std::string& name) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return ValidNamePart(name, 8);
  return ValidNamePart(name.substr(0, dot), 8) && ValidNamePart(name.substr(dot + 1), 3);
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// LF or CR LF in, CR LF out: DOS text.
std::string WithCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (size_t i = 0; i < text.size(); ++i) {
    // Adds a CR only where none precedes the LF, so "a\nb\r\n" becomes "a\r\nb\r\n". The test for
    // index 0 comes first to keep text[i - 1] inside the string.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

// A program file: what a user listing it would see at its start, then room up to its size.
std::optional<std::string> ProgramFile(const std::string& name, const std::string& size_text) {
  std::string body = "MZ\r\n" + name + ": this program runs in the Lumenary PC.\r\n\x1a";
  char* end = nullptr;
  const unsigned long long size = std::strtoull(size_text.c_str(), &end, 10);
  // The size must be all digits to its end and have room for the opening text. That text is 46
  // bytes plus the name, so CALLZONE.EXE needs at least 58; a smaller size would make resize cut
  // it short.
  if (end == size_text.c_str() || *end != '\0' || size < body.size() || size > 0x7FFFFFFF) {
    return std::nullopt;
  }
  body.resize(size, '\0');
  return body;
}

}  // namespace

// UsableOutput in make_issue.cpp accepts an existing output folder only if its entries are named
// DISK1 and DISK2, so the two must change together.
fs::path DiskFolder(const fs::path& out, int disk) { return out / ("DISK" + std::to_string(disk)); }

std::optional<std::vector<DiskFile>> ReadLayout(const fs::path& layout, std::ostream& errors) {
  std::ifstream in(layout);
  if (!in) {
    errors << layout.string() << ": cannot read\n";
    return std::nullopt;
  }
  std::vector<DiskFile> files;
  // Indexed by disk number, with slot 0 unused. The same name may be on both disks but only once
  // on each.
  std::set<std::string> names[kIssueDisks + 1];
  std::string text;
  bool ok = true;
  for (int number = 1; std::getline(in, text); ++number) {
    text = text.substr(0, text.find('#'));
    std::istringstream fields(text);
    DiskFile file;
    file.line = number;
    if (!(fields >> file.disk)) continue;  // blank or comment
    auto fail = [&](const std::string& why) {
      errors << layout.string() << ":" << number << ": " << why << "\n";
      ok = false;
    };
    std::string extra;
    // Exactly four fields: a missing one or a fifth one fails.
    if (!(fields >> file.name >> file.kind >> file.argument) || (fields >> extra)) {
      fail("expected: DISK NAME text|copy|shipped|program ARGUMENT");
    } else if (file.disk < 1 || file.disk > kIssueDisks) {
      fail("the disk is 1 or 2");
    } else if (!ValidDosName(file.name)) {
      // The order of these tests matters: the disk number must be known to be in range before it
      // indexes names.
      fail(file.name + " is not a DOS 8.3 name in capitals");
    } else if (!names[file.disk].insert(file.name).second) {
      fail(file.name + " is on disk " + std::to_string(file.disk) + " twice");
    } else if (file.kind != "text" && file.kind != "copy" && file.kind != "shipped" &&
               file.kind != "program") {
      fail("unknown kind " + file.kind);
    } else {
      files.push_back(file);
    }
  }
  // Reached only after the last line, so one run reports every line that failed.
  if (!ok) return std::nullopt;
  return files;
}

bool WriteDisks(const fs::path& layout, const std::vector<DiskFile>& files, const fs::path& out,
                const fs::path& shipped, std::ostream& errors) {
  std::error_code error;
  for (int disk = 1; disk <= kIssueDisks; ++disk) {
    // Emptying the folders first keeps files of an earlier run from being counted by
    // CheckDiskSizes.
    fs::remove_all(DiskFolder(out, disk), error);
    fs::create_directories(DiskFolder(out, disk), error);
    if (error) {
      errors << DiskFolder(out, disk).string() << ": " << error.message() << "\n";
      return false;
    }
  }
  const fs::path base = layout.parent_path();
  for (const DiskFile& file : files) {
    std::optional<std::string> bytes;
    if (file.kind == "program") {
      bytes = ProgramFile(file.name, file.argument);
    } else if (file.kind == "shipped") {
      // Without a shipped folder bytes stays unset, and the common failure branch below reports
      // the line.
      if (!shipped.empty()) bytes = ReadFile(shipped / file.argument);
    } else {
      bytes = ReadFile(base / file.argument);
      if (bytes && file.kind == "text") bytes = WithCrLf(*bytes);
    }
    if (!bytes) {
      errors << layout.string() << ":" << file.line << ": cannot make " << file.name << " from "
             << file.argument << "\n";
      return false;
    }
    std::ofstream written(DiskFolder(out, file.disk) / file.name, std::ios::binary);
    written << *bytes;
    // Flushing before the test brings out errors of buffered writes; a file that could not be
    // opened fails here too.
    if (!written.flush()) {
      errors << "cannot write " << file.name << " on disk " << file.disk << "\n";
      return false;
    }
  }
  return true;
}

bool CheckDiskSizes(const fs::path& out, bool two_disks_used, std::ostream& errors) {
  uint64_t all_clusters = 0;
  bool ok = true;
  for (int disk = 1; disk <= kIssueDisks; ++disk) {
    uint64_t clusters = 0;
    size_t entries = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(DiskFolder(out, disk), error)) {
      ++entries;
      // Rounds up to whole clusters: 1025 bytes take two, an empty file none, though it still uses
      // a directory entry.
      clusters += (entry.file_size() + kClusterBytes - 1) / kClusterBytes;
    }
    if (error) {
      errors << DiskFolder(out, disk).string() << ": " << error.message() << "\n";
      return false;
    }
    all_clusters += clusters;
    if (clusters > kClustersPerDisk || entries > kRootEntries) {
      errors << "disk " << disk << " needs " << clusters << " clusters and " << entries
             << " entries; a 360 K floppy has " << kClustersPerDisk << " and " << kRootEntries
             << "\n";
      ok = false;
    }
  }
  // Compares the sum of both disks with one disk's room: 200 and 150 clusters make 350, which fits
  // in 354 and is refused.
  if (two_disks_used && all_clusters <= kClustersPerDisk) {
    errors << "the whole issue fits one disk: the second would never be asked for\n";
    ok = false;
  }
  return ok;
}

}  // namespace lumenary::tools
