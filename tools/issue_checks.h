#pragma once
// What lumenary-make-issue checks of an issue before and after writing its disks, so that the
// menu, the viewer and the installer find everything they are told about. Each problem is one
// line in `errors` that names the source file (and line) or the disk file it is about; the
// functions return how many they found.

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tools/catalogue_manifest.h"
#include "tools/issue_disks.h"

namespace lumenary::tools {

// The viewer's reading window is this many columns wide.
inline constexpr size_t kArticleColumns = 61;

struct IssueSource {
  std::filesystem::path layout;     // disks.txt
  std::filesystem::path catalogue;  // catalogue.txt
  std::vector<DiskFile> files;      // what the layout puts on the disks
  std::set<std::string>
      known_programs;  // the program files the PC can run (MENU.EXE, VIEWER.EXE, ...)
};

// Before the disks are written: program files the PC has no program for, MENU.EXE in the layout
// (it is written from the catalogue), MENU.TXT missing from disk 1.
int CheckLayout(const IssueSource& source, std::ostream& errors);

// After the disks (in `out`) and MENU.EXE are written: the catalogue against the disks, MENU.TXT
// and its items, the articles' text.
int CheckIssue(const IssueSource& source,
               const std::vector<issue::tools::CatalogueProgram>& programs,
               const std::filesystem::path& out, std::ostream& errors);

}  // namespace lumenary::tools
