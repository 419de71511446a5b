// Build tool: writes the demo issue's disk folders from their readable sources, and checks that
// what ended up on them fits the floppies they stand for.
//
//   disk_builder build LAYOUT OUT   writes OUT/DISK1 and OUT/DISK2 afresh from the layout file
//   disk_builder check LAYOUT OUT   fails when a disk holds more than a 360 K floppy
//
// The layout (data/issue/disks.txt) says on which disk each file goes and how it is made.
// Anything wrong (a name DOS would not take, a missing source, a disk too full) stops the build
// with a message naming the line.

#include <cctype>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kDisks = 2;
// A 360 K floppy: 708 data sectors in clusters of two, and 112 entries in the root directory.
constexpr uint64_t kClusterBytes = 1024;
constexpr uint64_t kClustersPerDisk = 354;
constexpr size_t kRootEntries = 112;

struct DiskFile {
  int disk = 0;
  std::string name;
  std::string kind;  // text, copy, program
  std::string argument;
  int line = 0;
};

bool ValidNamePart(const std::string& part, size_t longest) {
  if (part.empty() || part.size() > longest) return false;
  for (char c : part) {
    const auto u = static_cast<unsigned char>(c);
    if (std::islower(u) || !(std::isalnum(u) || std::string("!#$%&'()-@^_`{}~").find(c) != std::string::npos)) {
      return false;
    }
  }
  return true;
}

bool ValidDosName(const std::string& name) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return ValidNamePart(name, 8);
  return ValidNamePart(name.substr(0, dot), 8) && ValidNamePart(name.substr(dot + 1), 3);
}

std::optional<std::vector<DiskFile>> ReadLayout(const fs::path& layout) {
  std::ifstream in(layout);
  if (!in) {
    std::cerr << layout.string() << ": cannot read\n";
    return std::nullopt;
  }
  std::vector<DiskFile> files;
  std::set<std::string> names[kDisks + 1];
  std::string text;
  bool ok = true;
  for (int number = 1; std::getline(in, text); ++number) {
    text = text.substr(0, text.find('#'));
    std::istringstream fields(text);
    DiskFile file;
    file.line = number;
    if (!(fields >> file.disk)) continue;  // blank or comment
    auto fail = [&](const std::string& why) {
      std::cerr << layout.string() << ":" << number << ": " << why << "\n";
      ok = false;
    };
    std::string extra;
    if (!(fields >> file.name >> file.kind >> file.argument) || (fields >> extra)) {
      fail("expected: DISK NAME text|copy|program ARGUMENT");
    } else if (file.disk < 1 || file.disk > kDisks) {
      fail("the disk is 1 or 2");
    } else if (!ValidDosName(file.name)) {
      fail(file.name + " is not a DOS 8.3 name in capitals");
    } else if (!names[file.disk].insert(file.name).second) {
      fail(file.name + " is on disk " + std::to_string(file.disk) + " twice");
    } else if (file.kind != "text" && file.kind != "copy" && file.kind != "program") {
      fail("unknown kind " + file.kind);
    } else {
      files.push_back(file);
    }
  }
  if (!ok) return std::nullopt;
  return files;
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
  if (end == size_text.c_str() || *end != '\0' || size < body.size() || size > 0x7FFFFFFF) {
    return std::nullopt;
  }
  body.resize(size, '\0');
  return body;
}

fs::path DiskFolder(const fs::path& out, int disk) { return out / ("DISK" + std::to_string(disk)); }

int Build(const fs::path& layout, const fs::path& out) {
  auto files = ReadLayout(layout);
  if (!files) return 1;
  std::error_code error;
  for (int disk = 1; disk <= kDisks; ++disk) {
    fs::remove_all(DiskFolder(out, disk), error);
    fs::create_directories(DiskFolder(out, disk), error);
    if (error) {
      std::cerr << DiskFolder(out, disk).string() << ": " << error.message() << "\n";
      return 1;
    }
  }
  const fs::path base = layout.parent_path();
  for (const DiskFile& file : *files) {
    std::optional<std::string> bytes;
    if (file.kind == "program") {
      bytes = ProgramFile(file.name, file.argument);
    } else {
      bytes = ReadFile(base / file.argument);
      if (bytes && file.kind == "text") bytes = WithCrLf(*bytes);
    }
    if (!bytes) {
      std::cerr << layout.string() << ":" << file.line << ": cannot make " << file.name << " from "
                << file.argument << "\n";
      return 1;
    }
    std::ofstream written(DiskFolder(out, file.disk) / file.name, std::ios::binary);
    written << *bytes;
    if (!written.flush()) {
      std::cerr << "cannot write " << file.name << " on disk " << file.disk << "\n";
      return 1;
    }
  }
  return 0;
}

int Check(const fs::path& layout, const fs::path& out) {
  if (!ReadLayout(layout)) return 1;
  uint64_t all_clusters = 0;
  int status = 0;
  for (int disk = 1; disk <= kDisks; ++disk) {
    uint64_t clusters = 0;
    size_t entries = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(DiskFolder(out, disk), error)) {
      ++entries;
      clusters += (entry.file_size() + kClusterBytes - 1) / kClusterBytes;
    }
    if (error) {
      std::cerr << DiskFolder(out, disk).string() << ": " << error.message() << "\n";
      return 1;
    }
    all_clusters += clusters;
    if (clusters > kClustersPerDisk || entries > kRootEntries) {
      std::cerr << "disk " << disk << " needs " << clusters << " clusters and " << entries
                << " entries; a 360 K floppy has " << kClustersPerDisk << " and " << kRootEntries << "\n";
      status = 1;
    }
  }
  if (all_clusters <= kClustersPerDisk) {
    std::cerr << "the whole issue fits one disk: the second would never be asked for\n";
    status = 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2]);
  if (args.size() == 3 && args[0] == "check") return Check(args[1], args[2]);
  std::cerr << "usage: disk_builder build|check LAYOUT OUT\n";
  return 2;
}
