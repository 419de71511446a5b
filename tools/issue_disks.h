#pragma once
// An issue's two disk folders from their readable sources: the layout file (disks.txt) says on
// which disk each file goes and how it is made (the format is in doc/making-an-issue.md), and the
// disks are checked against the 360 K floppies they stand for. Every problem is written to
// `errors` as a line that names the file (and line) it is in.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lumenary::tools {

inline constexpr int kIssueDisks = 2;
// A 360 K floppy: 708 data sectors in clusters of two, and 112 entries in the root directory.
inline constexpr uint64_t kClusterBytes = 1024;
inline constexpr uint64_t kClustersPerDisk = 354;
inline constexpr size_t kRootEntries = 112;

struct DiskFile {
  int disk = 0;
  std::string name;  // the DOS name on the disk
  std::string kind;  // text, copy, shipped, program
  // text, copy: the source, relative to the layout's folder; shipped: a file of the project's
  // shipped data (callzone/AREACOD1.DAT); program: its size
  std::string argument;
  int line = 0;  // in the layout
};

// The layout's files, or nothing when a line is wrong (each wrong line is reported).
std::optional<std::vector<DiskFile>> ReadLayout(const std::filesystem::path& layout,
                                                std::ostream& errors);

// Writes OUT/DISK1 and OUT/DISK2 afresh, `shipped` files from the folder of the project's shipped
// data (empty: there is none); false after the first file that cannot be made.
bool WriteDisks(const std::filesystem::path& layout, const std::vector<DiskFile>& files,
                const std::filesystem::path& out, const std::filesystem::path& shipped,
                std::ostream& errors);

// False when a disk holds more than a 360 K floppy, or, with `two_disks_used`, when the whole
// issue would fit one disk (then the second disk, and the installer's disk prompts, would never
// be used).
bool CheckDiskSizes(const std::filesystem::path& out, bool two_disks_used, std::ostream& errors);

std::filesystem::path DiskFolder(const std::filesystem::path& out, int disk);

}  // namespace lumenary::tools
